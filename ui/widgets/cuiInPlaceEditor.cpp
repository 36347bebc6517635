#include "ui/widgets/cuiInPlaceEditor.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int kMaxEditorText = 1024;

// The focus leaves by the user's choice for another place of the window: a click, Tab, or the
// program moving it. A menu, the editor's own context menu or another window only borrow it,
// and the text waits for the user's return.
bool LeavesForGood(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
           reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

cuiInPlaceEditor::cuiInPlaceEditor(Handlers handlers) : handlers_(std::move(handlers)) {}

cuiInPlaceEditor::~cuiInPlaceEditor() {
    Detach();
}

void cuiInPlaceEditor::Attach(QWidget* panel, QWidget* grid) {
    panel_ = panel;
    grid_ = grid;
}

void cuiInPlaceEditor::Detach() {
    showing_ = false;
    if (editor_) {
        editor_->removeEventFilter(this);
    }
}

void cuiInPlaceEditor::Create() {
    editor_ = new QPlainTextEdit(panel_);
    editor_->hide();
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->document()->setDocumentMargin(0);
    QObject::connect(editor_->document(), &QTextDocument::contentsChange,
                     [this](int from, int, int added) { HoldToLimit(from, added); });
    editor_->installEventFilter(this);
}

void cuiInPlaceEditor::Open(GridCoord cell, QRect rect, const QFont& font, int vertical,
                            const std::string& text, int selStart, int selLength, int limit) {
    if (!editor_) {
        Create();
    }
    const int width = rect.width();
    int height = rect.height() - 1;
    if (width < 1 || height < 1) {
        return;
    }
    editor_->setFont(font);
    const int h = QFontMetrics(font).height();
    int top = rect.top();
    if (h < height) {
        if (vertical == 1) {
            top += (height - h) / 2;
        } else if (vertical == 2) {
            top = rect.top() + rect.height() - h - 1;
        }
        height = h;
    }
    editor_->setGeometry(rect.left(), top, width, height);
    // The cell's own text is shown whole; the limit holds for what goes in afterwards.
    limit_ = 0;
    editor_->setPlainText(QString::fromStdString(text));
    limit_ = limit > 0 ? std::min(limit, kMaxEditorText) : kMaxEditorText;
    QTextCursor cursor = editor_->textCursor();
    const int length = static_cast<int>(editor_->toPlainText().size());
    cursor.setPosition(std::clamp(selStart, 0, length));
    cursor.setPosition(std::clamp(selStart + selLength, 0, length), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->document()->clearUndoRedoStacks();
    edited_ = cell;
    showing_ = true;
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

// Text that went in past the limit is cut from the end of what went in, as the memo's length
// limit did: a typed character is refused, a paste keeps what fits.
void cuiInPlaceEditor::HoldToLimit(int from, int added) {
    const int excess = static_cast<int>(editor_->toPlainText().size()) - limit_;
    if (limit_ == 0 || excess <= 0 || added <= 0) {
        return;
    }
    const int end = from + added;
    QTextCursor cut(editor_->document());
    cut.setPosition(std::max(from, end - excess));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.joinPreviousEditBlock();
    cut.removeSelectedText();
    cut.endEditBlock();
}

void cuiInPlaceEditor::Hide() {
    if (!editor_ || !showing_) {
        return;
    }
    showing_ = false;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus && grid_) {
        grid_->setFocus();
    }
}

void cuiInPlaceEditor::Commit() {
    if (!editor_ || !showing_) {
        return;
    }
    const std::string text = editor_->toPlainText().toStdString();
    showing_ = false;
    handlers_.commit(edited_, text);
    editor_->hide();
}

bool cuiInPlaceEditor::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        LeavesForGood(static_cast<QFocusEvent*>(event)->reason())) {
        Commit();
    } else if (event->type() == QEvent::KeyPress) {
        return KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return false;
}

// Returns whether the key was swallowed.
bool cuiInPlaceEditor::KeyDown(int key) {
    handlers_.key();
    if (!showing_) {
        return false;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:  // a memo that wants no tabs: Tab leaves it
        case Qt::Key_Backtab:
            grid_->setFocus();
            Commit();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            grid_->setFocus();
            Commit();
            handlers_.move(key);
            return true;
        case Qt::Key_Escape:
            Hide();
            return true;
        default:
            return false;
    }
}
