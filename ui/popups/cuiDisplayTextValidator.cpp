/*
 * Checks each edit of the display-text line against the field width: the line is read char for
 * char as bytes, its escapes are decoded, and the result must not pass width_. An over-long line
 * may still stand as Intermediate when the unfinished escape at the caret, counted as one byte,
 * brings it within the width.
 */
#include "ui/popups/cuiDisplayTextValidator.h"

#include <algorithm>
#include <string>

#include "common/TextHelpers.h"
#include "radio/image/EscapedText.h"
#include "ui/popups/cuiFSegText.h"

namespace {

// The characters of an unfinished escape that end at the caret: "%" or "%" and one digit.
std::size_t PendingEscape(const std::string& text, std::size_t caret) {
    if (caret >= 1 && text[caret - 1] == '%' && (caret < 2 || text[caret - 2] != '%')) {
        return 1;
    }
    if (caret >= 2 && text[caret - 2] == '%' && HexDigit(text[caret - 1]) >= 0 &&
        (caret < 3 || text[caret - 3] != '%')) {
        return 2;
    }
    return 0;
}

}  // namespace

cuiDisplayTextValidator::cuiDisplayTextValidator(std::size_t width, QObject* parent)
    : QValidator(parent), width_(width) {}

QValidator::State cuiDisplayTextValidator::validate(QString& input, int& pos) const {
    std::string text = cuiFSegText::TextBytes(input);
    if (EscapedTextToBytes(text).size() <= width_) {
        return Acceptable;
    }
    const auto caret = static_cast<std::size_t>(std::max(pos, 0));
    const std::size_t pending = caret <= text.size() ? PendingEscape(text, caret) : 0;
    if (pending == 0) {
        return Invalid;
    }
    // With a width of 4, a rest that decodes to 3 bytes gives 3 + 1 = 4, so the edit stays
    // Intermediate.
    text.erase(caret - pending, pending);
    return EscapedTextToBytes(text).size() + 1 <= width_ ? Intermediate : Invalid;
}
