/*
 * Tests the include checker through three entry points. ParseIncludeLine reads one source line
 * into a header name and a flag for angle brackets. IncludeViolation judges such an include
 * against the path of the file that holds it. CheckLayers walks a whole tree and returns its
 * messages. The table tests parse each line first and treat an empty IncludeViolation result as
 * allowed, while the LayerCheckTree fixture writes small trees into a fresh directory per test and
 * compares the exact message list, so wording and order are part of what is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/layer_check/IncludeLine.h"
#include "tools/layer_check/LayerCheck.h"
#include "tools/layer_check/LayerRules.h"

namespace fs = std::filesystem;

namespace {

// Spaces around the hash and the keyword, a trailing comment and a missing space before the
// bracket are all accepted; a commented-out line, a define, an unclosed quote and a macro name
// give no include.
TEST(LayerRulesTest, ReadsIncludeLinesOnly) {
    struct Case {
        const char* line;
        const char* header;  // nullptr: no include
        bool angle;
    };
    const Case cases[] = {
        {"#include \"radio/image/cmcEeprom.h\"", "radio/image/cmcEeprom.h", false},
        {"  #  include <QWidget>  // the grid", "QWidget", true},
        {"#include<vector>", "vector", true},
        {"// #include \"ui/sheet/cuiSheet.h\"", nullptr, false},
        {"#define include \"ui/sheet/cuiSheet.h\"", nullptr, false},
        {"#include \"ui/sheet/cuiSheet.h", nullptr, false},
        {"#include MACRO", nullptr, false},
    };
    for (const Case& c : cases) {
        const auto include = ParseIncludeLine(c.line);
        // The continue keeps the field checks below from dereferencing an empty result.
        if (!c.header) {
            EXPECT_FALSE(include) << c.line;
            continue;
        }
        // ASSERT rather than EXPECT: a failed parse must end the test before the dereference
        // below.
        ASSERT_TRUE(include) << c.line;
        EXPECT_EQ(include->header, c.header);
        EXPECT_EQ(include->angle, c.angle);
    }
}

// The cases pin the order platform, common, radio, then loader and the Qt layers. For example,
// radio/records/datCh.cpp may include common/cmcBuff.h but not loader/clsMotS.h, and
// platform/Clock.cpp may not include platform/qt, which lies above it. Both tests and tools may
// reach tools/clone_radio, but apps may not, and a file under an unknown top folder such as README
// is refused.
TEST(LayerRulesTest, ALayerIncludesOnlyItselfAndTheLayersBelow) {
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/Clock.cpp", "#include \"platform/Clock.h\"", true},
        {"platform/Clock.cpp", "#include \"common/cmcTick.h\"", false},
        {"platform/Clock.cpp", "#include \"platform/qt/QtTimerBackend.h\"", false},
        {"common/cmcTick.cpp", "#include \"platform/Clock.h\"", true},
        {"common/cmcTick.cpp", "#include \"radio/image/cmcEeprom.h\"", false},
        {"radio/records/datCh.cpp", "#include \"common/cmcBuff.h\"", true},
        {"radio/records/datCh.cpp", "#include \"loader/clsMotS.h\"", false},
        {"radio/memmap/items/Item.cpp", "#include \"ui/sheet/cuiSheet.h\"", false},
        {"radio/records/datCh.cpp", "#include \"tests/support/FakeShell.h\"", false},
        {"radio/records/datCh.cpp", "#include \"tools/clone_radio/CloneRadio.h\"", false},
        {"loader/clsMainSeq.cpp", "#include \"common/cmcComm.h\"", true},
        {"loader/clsMainSeq.cpp", "#include \"radio/records/datCh.h\"", false},
        {"loader/clsMainSeq.cpp", "#include \"loader/ui/TForm1.h\"", false},
        {"platform/qt/QtBoxes.cpp", "#include \"platform/MessageBox.h\"", true},
        {"platform/qt/QtBoxes.cpp", "#include \"ui/widgets/cuiGrid.h\"", false},
        {"ui/sheet/cuiSheet.cpp", "#include \"radio/cells/cmcCellObj.h\"", true},
        {"ui/sheet/cuiSheet.cpp", "#include \"platform/qt/QtTimerBackend.h\"", true},
        {"ui/sheet/cuiSheet.cpp", "#include \"loader/clsMotS.h\"", false},
        {"loader/ui/TForm1.cpp", "#include \"loader/clsMainSeq.h\"", true},
        {"loader/ui/TForm1.cpp", "#include \"ui/widgets/cuiGrid.h\"", false},
        {"apps/tarnwick/main.cpp", "#include \"ui/cuiShell.h\"", true},
        {"apps/tarnwick/main.cpp", "#include \"tools/clone_radio/CloneRadio.h\"", false},
        {"tools/clone_bench/main.cpp", "#include \"tools/clone_radio/CloneRadio.h\"", true},
        {"tests/radio/records/datChTest.cpp", "#include \"tools/clone_radio/CloneRadio.h\"", true},
        {"tests/common/cmcTickTest.cpp", "#include \"radio/records/datCh.h\"", true},
        // Headers are named from the source root, so a relative path cannot slip past.
        {"radio/records/datCh.cpp", "#include \"../ui/cuiSheet.h\"", false},
        {"radio/records/datCh.cpp", "#include \"datCh.h\"", false},
        {"tests/radio/records/datChTest.cpp", "#include \"RecordImage.h\"", false},
        {"radio/records/datCh.cpp", "#include <ui/sheet/cuiSheet.h>", false},
        {"radio/records/datCh.cpp", "#include <vector>", true},
        {"README/notes.cpp", "#include \"radio/records/datCh.h\"", false},
    };
    // Every line here parses, so the ASSERT only guards the dereference. A violation result that
    // converts to true means refused, hence the negation compared with allowed.
    for (const Case& c : cases) {
        const auto include = ParseIncludeLine(c.line);
        ASSERT_TRUE(include) << c.line;
        EXPECT_EQ(!IncludeViolation(c.file, *include), c.allowed) << c.file << ": " << c.line;
    }
}

// Inside radio/ and ui/ each folder uses only those before it in the order; a sub-folder lies
// above its folder, and a file at the top of the layer may use them all.
TEST(LayerRulesTest, AFolderOfALayerIncludesOnlyItselfAndTheFoldersBefore) {
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    // From the cases, radio runs image, records, cells in that order: records may use image, image
    // may not use records, and records may not use cells. A sub-folder such as radio/memmap/items
    // or radio/clone/file may use its parent folder, never the reverse, and radio/Top.cpp, at the
    // top of the layer, may use radio/app.
    const Case cases[] = {
        {"radio/records/datCh.cpp", "#include \"radio/image/cmcEeprom.h\"", true},
        {"radio/image/BankTable.cpp", "#include \"radio/records/datCh.h\"", false},
        {"radio/records/RecordShift.cpp", "#include \"radio/cells/cmcCellCapsule.h\"", false},
        {"radio/host/indDocument.h", "#include \"radio/clone/CloneIdentity.h\"", false},
        {"radio/memmap/items/BankItems.cpp", "#include \"radio/memmap/ItemRow.h\"", true},
        {"radio/memmap/ItemRegistry.cpp", "#include \"radio/memmap/items/ItemGroups.h\"", false},
        {"radio/clone/file/cmcTovFile.cpp", "#include \"radio/clone/cmcCloneDrv.h\"", true},
        {"radio/clone/cmcCloneDrv.cpp", "#include \"radio/clone/file/cmcTovFile.h\"", false},
        {"radio/app/MakerWord.cpp", "#include \"radio/clone/file/cmcTovFile.h\"", true},
        {"radio/Top.cpp", "#include \"radio/app/MakerWord.h\"", true},
        {"radio/image/cmcEeprom.cpp", "#include \"radio/Top.h\"", false},
        {"ui/sheet/cuiSheet.cpp", "#include \"ui/widgets/cuiGrid.h\"", true},
        {"ui/widgets/cuiGrid.cpp", "#include \"ui/sheet/cuiSheet.h\"", false},
        {"ui/paint/cuiCanvas.cpp", "#include \"radio/glyphs/SegGlyphs.h\"", true},
        {"ui/dialogs/cuiAboutBox.cpp", "#include \"ui/shell/cuiMain.h\"", false},
        {"apps/tarnwick/main.cpp", "#include \"ui/shell/frmMain.h\"", true},
        {"tools/sheet_bench/b.cpp", "#include \"radio/memmap/items/ItemGroups.h\"", true},
        {"loader/clsMainSeq.cpp", "#include \"radio/image/cmcEeprom.h\"", false},
    };
    for (const Case& c : cases) {
        const auto include = ParseIncludeLine(c.line);
        ASSERT_TRUE(include) << c.line;
        EXPECT_EQ(!IncludeViolation(c.file, *include), c.allowed) << c.file << ": " << c.line;
    }
}

// Qt is allowed under platform/qt, ui, loader/ui, apps, tools/sheet_bench and the tests of those
// folders. tests/fuzz alone is refused, while tests/fuzz/ui is allowed.
TEST(LayerRulesTest, QtHeadersOnlyInTheQtLayersAndTheirTests) {
    struct Case {
        const char* file;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/Clock.cpp", false},      {"common/cmcTask.cpp", false},
        {"radio/records/datCh.h", false},   {"loader/clsMainSeq.cpp", false},
        {"tools/clone_radio/X.cpp", false}, {"tests/radio/records/datChTest.cpp", false},
        {"tests/support/Fake.h", false},    {"tests/loader/clsMotSTest.cpp", false},
        {"platform/qt/QtBoxes.cpp", true},  {"ui/widgets/cuiGrid.cpp", true},
        {"loader/ui/TForm1.cpp", true},     {"apps/fennmoor/main.cpp", true},
        {"tools/sheet_bench/b.cpp", true},  {"tests/ui/widgets/cuiGridTest.cpp", true},
        {"tests/loader/ui/T.cpp", true},    {"tests/platform/qt/Q.cpp", true},
        {"tests/fuzz/XFuzz.cpp", false},    {"tests/fuzz/ui/YFuzz.cpp", true},
    };
    for (const Case& c : cases) {
        // Both a bare Q header and a QtWidgets/ path are tried, so the rule must catch either
        // spelling.
        for (const char* line : {"#include <QString>", "#include <QtWidgets/QWidget>"}) {
            const auto include = ParseIncludeLine(line);
            ASSERT_TRUE(include);
            EXPECT_EQ(!IncludeViolation(c.file, *include), c.allowed) << c.file << ": " << line;
        }
    }
}

// Fixture giving each test an empty directory to fill with Write and hand to CheckLayers.
class LayerCheckTree : public ::testing::Test {
protected:
    void SetUp() override {
        // A tree of the test's own: CTest runs the tests of a suite side by side.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps separate runs apart, and the test name keeps the tests of one run
        // apart.
        root_ = fs::path(testing::TempDir()) /
                ("layer-check-" + std::to_string(getpid()) + "-" + test->name());
        // Clears anything left by an earlier run that stopped before TearDown; removing a missing
        // path is no error.
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes text to a path relative to root_, creating the folders on the way. The stream is a
    // temporary, so it is closed and flushed at the end of the statement, before CheckLayers reads
    // the file.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }

    fs::path root_;
};

TEST_F(LayerCheckTree, NamesEachBrokenIncludeWithItsFileAndLine) {
    Write("radio/records/datCh.h",
          "#pragma once\n#include \"common/cmcBuff.h\"\n#include \"ui/sheet/cuiSheet.h\"\n");
    Write("common/cmcTask.cpp", "#include <vector>\n\n#include <QTimer>\n");
    Write("ui/sheet/cuiSheet.cpp", "#include \"radio/records/datCh.h\"\n#include <QWidget>\n");
    Write("data/notes.txt", "#include \"ui/sheet/cuiSheet.h\"\n");  // not a source file
    // A build tree holds generated sources that are no layer's.
    Write("build/CMakeCache.txt", "");
    Write("build/radio/moc_x.cpp", "#include \"ui/sheet/cuiSheet.h\"\n");
    Write(".git/hooks/x.cpp", "#include \"ui/sheet/cuiSheet.h\"\n");
    Write("radio/image/BankTable.cpp", "#include \"radio/records/datCh.h\"\n");
    // ElementsAre requires exactly these three messages in this order, which here runs by file
    // path.
    EXPECT_THAT(CheckLayers(root_),
                testing::ElementsAre(
                    "common/cmcTask.cpp:3: common may not include the Qt header <QTimer>",
                    "radio/image/BankTable.cpp:1: radio/image may not include "
                    "radio/records/datCh.h (it uses platform, common, radio/image)",
                    "radio/records/datCh.h:3: radio/records may not include ui/sheet/cuiSheet.h "
                    "(it uses platform, common, radio/image, radio/records)"));
}

TEST_F(LayerCheckTree, ATreeThatKeepsItsLayersPasses) {
    // Sources that use each other's headers, and a source and header including their own
    // header, close no circle.
    Write("loader/clsMotS.h", "#pragma once\n#include \"loader/clsMotS.h\"\n");
    // common/cmcBuff.h is never written; a header missing from the tree produces no message here.
    Write("loader/clsMainSeq.h", "#pragma once\n#include \"common/cmcBuff.h\"\n");
    Write("loader/clsMainSeq.cpp",
          "#include \"loader/clsMainSeq.h\"\n#include \"loader/clsMotS.h\"\n");
    // Each source includes the other's header, but nothing includes a source, so no path leads
    // back.
    Write("loader/clsMotS.cpp",
          "#include \"loader/clsMotS.h\"\n#include \"loader/clsMainSeq.h\"\n");
    EXPECT_THAT(CheckLayers(root_), testing::IsEmpty());
}

// Row, Sums and Cell form one circle. Sums also reaches Cell through Long, which makes a second
// circle that includes Long.
TEST_F(LayerCheckTree, NamesEachIncludeCircleOnceTheShortestWayRound) {
    // A header circle through a third header, also reachable the long way.
    Write("radio/memmap/Row.h", "#pragma once\n#include \"radio/memmap/Sums.h\"\n");
    Write("radio/memmap/Sums.h",
          "#pragma once\n#include \"radio/memmap/Cell.h\"\n#include \"radio/memmap/Long.h\"\n");
    Write("radio/memmap/Long.h", "#pragma once\n#include \"radio/memmap/Cell.h\"\n");
    Write("radio/memmap/Cell.h", "#pragma once\n#include \"radio/memmap/Row.h\"\n");
    // A source that includes a header which needs the source's own header back.
    Write("platform/Clock.h", "#pragma once\n");
    // Clock.cpp reaches Clock.h through Steady.h. That counts as a circle because Clock.h is the
    // source's own header, and the message ends at Clock.h. Steady.cpp, which includes only
    // Steady.h, adds no circle.
    Write("platform/Clock.cpp", "#include \"platform/Clock.h\"\n#include \"platform/Steady.h\"\n");
    Write("platform/Steady.h", "#pragma once\n#include \"platform/Clock.h\"\n");
    Write("platform/Steady.cpp", "#include \"platform/Steady.h\"\n");
    // The three-header circle is expected once, not once per starting header, and the longer
    // circle through Long appears as its own message.
    EXPECT_THAT(CheckLayers(root_),
                testing::ElementsAre(
                    "include circle: platform/Clock.cpp -> platform/Steady.h -> platform/Clock.h",
                    "include circle: radio/memmap/Cell.h -> radio/memmap/Row.h -> "
                    "radio/memmap/Sums.h -> radio/memmap/Cell.h",
                    "include circle: radio/memmap/Long.h -> radio/memmap/Cell.h -> "
                    "radio/memmap/Row.h -> radio/memmap/Sums.h -> radio/memmap/Long.h"));
}

}  // namespace
