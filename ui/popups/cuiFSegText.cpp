/*
 * Runs a pop-up form for a display text: a line edit holding the bytes as escaped text, a preview
 * that paints the decoded bytes as glyphs, and a sheet of characters below. Each change of the
 * line is decoded into bytes_ and repaints the preview. A character chosen in the sheet, by key or
 * click, is escaped and inserted into the line, replacing the selection it had before it lost
 * focus. Enter in the line commits and Escape cancels; HandBack gives the line to dispatch_, which
 * also takes every sheet cell that is not a character.
 */
#include "ui/popups/cuiFSegText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/cmcGTex.h"
#include "radio/cells/CellCodes.h"
#include "radio/glyphs/SegGlyphs.h"
#include "radio/image/EscapedText.h"
#include "ui/paint/FontMapping.h"
#include "ui/paint/cuiCanvas.h"
#include "ui/popups/cuiDisplayTextValidator.h"
#include "ui/sheet/cuiSheet.h"
#include "ui/widgets/cuiPaintBox.h"

namespace {

constexpr int kBorder = 5;
constexpr int kMaxMemoText = 1024;
constexpr int kCellsPerRow = 8;
constexpr uint32_t kBlack = 0x000000;
constexpr const char* kSelectionSheet = "GI_Sheet_Sel_Text";

// A panel that holds one control inside a border.
QWidget* BorderPanel(QWidget* parent, QWidget* control) {
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    layout->addWidget(control);
    return panel;
}

// The cell's own font comes first, then the font of its sheet's template, then a default cmcFont.
cmcFont CellFont(const cmcCellCapsule& capsule) {
    if (capsule.cell && capsule.cell->font) {
        return *capsule.cell->font;
    }
    if (capsule.sheet && capsule.sheet->Template().font) {
        return *capsule.sheet->Template().font;
    }
    return cmcFont();
}

}  // namespace

cuiFSegText::cuiFSegText(const cmcCellCapsule& capsule, cmcGTex& table,
                         std::vector<uint8_t> startBytes, bool selectAll, int width,
                         std::span<const uint8_t> userTable, Dispatch dispatch)
    : cuiPopupForm(capsule),
      table_(table),
      userTable_(userTable.begin(), userTable.end()),
      width_(width),
      dispatch_(std::move(dispatch)) {
    QVBoxLayout* layout = PanelLayout();
    QWidget* panel = layout->parentWidget();
    QWidget* memoPanel = BuildMemoPanel(panel);
    layout->addWidget(memoPanel);
    // The preview panel is 2 pixels higher than the memo panel: a memo panel fixed at 31 pixels
    // gives 33.
    layout->addWidget(BuildPreviewPanel(panel, memoPanel->minimumHeight() + 2));
    auto* sheetHost = new QWidget(panel);
    layout->addWidget(sheetHost, 1);
    // The buttons and the sheet's grid must both exist before the tab order is set below.
    AddButtons(table_);
    BuildSheet(sheetHost);
    // Tab goes as the window reads, the table between the text and the buttons.
    QWidget::setTabOrder(memo_, sheet_->Grid());
    QWidget::setTabOrder(sheet_->Grid(), OkButton());
    QWidget::setTabOrder(OkButton(), CancelButton());

    // Each start byte is written as escaped Latin-1 text, so TextBytes reads it back char for
    // char.
    memo_->setText(QString::fromLatin1(BytesToEscapedText(startBytes)));
    if (selectAll) {
        memo_->selectAll();
    } else {
        memo_->end(false);
    }
    // The change signal is connected only afterwards, so this call fills bytes_ and the preview
    // from the start text.
    OnMemoChanged();
    QObject::connect(memo_, &QLineEdit::textChanged, this, [this] { OnMemoChanged(); });

    FitToSheet(sheetHost);
    Present(memo_);
}

cuiFSegText::~cuiFSegText() {
    Detach();
    sheet_.reset();
}

QWidget* cuiFSegText::BuildMemoPanel(QWidget* parent) {
    auto* memo = new QLineEdit;
    // The validator below takes a negative width as 0, which refuses any line that decodes to one
    // byte or more.
    memo->setMaxLength(kMaxMemoText);
    // The line takes no more than the field keeps.
    memo->setValidator(
        new cuiDisplayTextValidator(static_cast<std::size_t>(std::max(width_, 0)), memo));
    memo->setFont(ToQFont(CellFont(Caller())));
    // One and a half font lines high: a font height of 14 gives 21 pixels, and the panel adds 2 ×
    // 5 for 31.
    memo->setFixedHeight(memo->fontMetrics().height() * 3 / 2);
    memo->installEventFilter(this);
    memo_ = memo;
    QWidget* panel = BorderPanel(parent, memo);
    panel->setFixedHeight(memo->height() + 2 * kBorder);
    return panel;
}

QWidget* cuiFSegText::BuildPreviewPanel(QWidget* parent, int height) {
    auto* preview = new cuiPaintBox;
    preview->OnPaint = [this](QPainter& painter) { PaintPreview(painter); };
    preview_ = preview;
    QWidget* panel = BorderPanel(parent, preview);
    panel->setFixedHeight(height);
    return panel;
}

void cuiFSegText::BuildSheet(QWidget* host) {
    // A wanted item of 0 makes Show skip its search for a wanted cell; the layout comes from the
    // GI_Sheet_Sel_Text sections.
    sheet_ = std::make_unique<cuiSheet>(host, &Caller(), 0, 0, table_, kSelectionSheet);
    sheet_->SetCellHandler(
        [this](cmcCellCapsule& capsule, int notify) { return OnSheetCell(capsule, notify); });
    sheet_->Show();
    cuiGrid* grid = sheet_->Grid();
    // With the vertical bar always on, NaturalWidth, which counts what lies outside the viewport,
    // makes room for it.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Left-button releases on the viewport are caught to insert the clicked character.
    grid->viewport()->installEventFilter(this);
}

// The sheet shows its whole width and five eighths of its height; the window fits around it.
// The sheet's own frame is measured on the laid-out window, which is not shown meanwhile.
void cuiFSegText::FitToSheet(QWidget* host) {
    setAttribute(Qt::WA_DontShowOnScreen, true);
    show();
    const cuiGrid* grid = sheet_->Grid();
    int rows = 0;
    for (int row = 0; row < grid->RowCount(); ++row) {
        rows += grid->RowHeight(row);
    }
    // Rows summing to 400 in a natural height of 420 leave a frame of 20, so the host gets 20 +
    // 400 × 5 / 8 = 270.
    const int frameHeight = sheet_->NaturalHeight() - rows;
    host->setFixedSize(sheet_->NaturalWidth(), frameHeight + rows * 5 / 8);
    adjustSize();
    hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
}

void cuiFSegText::OnMemoChanged() {
    bytes_ = EscapedTextToBytes(TextBytes(memo_->text()));
    preview_->update();
}

void cuiFSegText::PaintPreview(QPainter& painter) {
    const QRect box = preview_->rect();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    cuiCanvas canvas(painter, preview_->palette());
    canvas.SetTextColour(kBlack);
    WindowRect rect{1, 1, box.width() - 2, box.height() - 2};
    cmcCellCapsule capsule;
    capsule.canvas = &canvas;
    capsule.rect = &rect;
    // Eight cells a row, rounded up: a width of 20 gives 3 rows, and a width of 0 still gives 1.
    const int rows = std::max(1, (width_ + kCellsPerRow - 1) / kCellsPerRow);
    PaintGlyphs(capsule, bytes_, width_, kCellsPerRow, rows, userTable_);
}

// Each char gives exactly one byte, so caret positions in the line and in the bytes agree; chars
// above 0xFF become spaces.
std::string cuiFSegText::TextBytes(const QString& text) {
    std::string bytes;
    for (const QChar c : text) {
        bytes += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : ' ';
    }
    return bytes;
}

int cuiFSegText::OnSheetCell(cmcCellCapsule& capsule, int notify) {
    // Only Flex0 cells are characters; every other cell goes to dispatch_.
    if (!capsule.cell || capsule.cell->item != Flex0) {
        return dispatch_(capsule, notify);
    }
    const auto code = static_cast<uint8_t>(capsule.cell->index);
    // A capsule with a canvas asks for painting: the cell shows its code as one glyph and no text.
    if (capsule.canvas) {
        const uint8_t glyph[] = {code};
        PaintGlyphs(capsule, glyph, 1, 1, 1, userTable_);
        capsule.outText.clear();
        return 0;
    }
    const int key = capsule.key;
    // Space inserts the current cell's character; a typed text byte other than 0x7F is inserted
    // itself and the focus goes back to the line.
    if (key == ' ') {
        InsertCode(code);
    } else if (key == kKeyEnter) {
        Commit();
    } else if (key == kKeyBackspace || key == kKeyEscape) {
        memo_->setFocus();
    } else if (key != 0x7F && IsTextByte(key)) {
        InsertCode(static_cast<uint8_t>(key));
        memo_->setFocus();
    }
    return 0;
}

void cuiFSegText::InsertCode(uint8_t code) {
    // From the sheet the line has lost its selection, so the one saved at focus-out is restored
    // and the insert replaces it; a start below 0, as selectionStart gives for no selection,
    // restores nothing.
    if (!memo_->hasFocus() && savedSelection_.start >= 0) {
        memo_->setSelection(savedSelection_.start, savedSelection_.length);
    }
    const uint8_t byte[] = {code};
    memo_->insert(QString::fromLatin1(BytesToEscapedText(byte)));
}

bool cuiFSegText::OnMemoKey(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Commit();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    return false;
}

// A click on a character of the sheet inserts it: the press has made its cell current.
void cuiFSegText::OnSheetClick(QPoint at) {
    const cuiGridCoord cell = sheet_->Grid()->MouseCell(at);
    // A release on a cell other than the current one, as after dragging away, or outside the cells
    // inserts nothing.
    if (cell != sheet_->CurrentCell() || !sheet_->Cells().InRange(cell.col, cell.row)) {
        return;
    }
    const cmcCellObj& obj = sheet_->Cells().At(cell.col, cell.row).cell;
    if (obj.item == Flex0) {
        InsertCode(static_cast<uint8_t>(obj.index));
        memo_->setFocus();
    }
}

bool cuiFSegText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        return OnMemoKey(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == memo_ && event->type() == QEvent::FocusOut) {
        // The line loses its selection with the focus; a character from the sheet replaces it.
        savedSelection_ = {memo_->selectionStart(), static_cast<int>(memo_->selectedText().size())};
    }
    if (sheet_ && watched == sheet_->Grid()->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            OnSheetClick(mouse->position().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void cuiFSegText::HandBack(cmcCellCapsule& answer) {
    // The answer carries the line as typed, escapes still written out, not the decoded bytes_.
    answer.inText = TextBytes(memo_->text());
    dispatch_(answer, 1);
}
