/*
 * Checks TextFile's line reading and LeadByte's character rules. ReadLine drops a carriage return
 * only when a newline follows it and cuts a line to the buffer size; Tell and Seek count bytes in
 * the file. The lead-byte rule is shared global state, so each test that sets ShiftJis puts None
 * back at its end.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/LeadByte.h"

namespace {

TEST(TextFile, DropsCarriageReturnBeforeNewline) {
    auto path = std::filesystem::temp_directory_path() / "merrow_textfile_test.txt";
    // Written in binary, so the file keeps every carriage return as it is.
    std::ofstream(path, std::ios::binary) << "one\r\ntwo\rx\nthree";
    platform::TextFile file;
    ASSERT_TRUE(file.Open(path.string()));
    char line[64];
    ASSERT_TRUE(file.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "one\n");
    // "one\r\n" is five bytes, so Tell counts the dropped carriage return too.
    EXPECT_EQ(file.Tell(), 5);
    ASSERT_TRUE(file.ReadLine(line, sizeof line));
    // A carriage return not followed by a newline stays in the line.
    EXPECT_STREQ(line, "two\rx\n");
    ASSERT_TRUE(file.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "three");
    EXPECT_FALSE(file.ReadLine(line, sizeof line));
    ASSERT_TRUE(file.Seek(0));
    // A buffer of four holds three characters and the terminating null.
    ASSERT_TRUE(file.ReadLine(line, 4));
    EXPECT_STREQ(line, "one");
    std::filesystem::remove(path);
}

TEST(LeadByte, ShiftJisRuleKnowsItsLeadBytes) {
    EXPECT_FALSE(platform::IsLeadByte(0x81));
    platform::SetLeadByteRule(platform::LeadByteRule::ShiftJis);
    EXPECT_TRUE(platform::IsLeadByte(0x81));
    EXPECT_TRUE(platform::IsLeadByte(0x9F));
    EXPECT_FALSE(platform::IsLeadByte(0xA0));
    EXPECT_TRUE(platform::IsLeadByte(0xE0));
    EXPECT_TRUE(platform::IsLeadByte(0xFC));
    EXPECT_FALSE(platform::IsLeadByte('|'));
    // The rule is global; None is put back for later tests.
    platform::SetLeadByteRule(platform::LeadByteRule::None);
}

TEST(LeadByte, CharLengthTakesALeadByteWithItsSecondByte) {
    // The lead byte at index 1 is followed by '|', and the one at index 3 ends the text.
    const std::string_view text = "a\x81|\x81";  // the last lead byte has no second byte
    EXPECT_EQ(platform::CharLength(text, 1), 1u) << "no lead bytes under the default rule";
    platform::SetLeadByteRule(platform::LeadByteRule::ShiftJis);
    EXPECT_EQ(platform::CharLength(text, 0), 1u);
    // A lead byte at index 1 takes the '|' after it as its second byte, giving a length of 2.
    EXPECT_EQ(platform::CharLength(text, 1), 2u);
    // A lead byte with nothing after it counts as one byte.
    EXPECT_EQ(platform::CharLength(text, 3), 1u);
    platform::SetLeadByteRule(platform::LeadByteRule::None);
}

}  // namespace
