/*
 * Converts code and text fields between their stored form and the text a cell shows, and passes
 * typed input back into them. Each Cell* converter follows the same order. When the capsule holds
 * typed text, it filters and parses that text and writes the field, then reports the change. It
 * then rebuilds the shown text from the stored field, so the cell always shows what was kept.
 * Last, AskEditorForKey opens the editor for the active key, with the field's character limit.
 * CellBitField differs: its keys and popup answer set the bits directly, and Enter opens a bit-set
 * popup instead.
 */
#include "radio/memmap/CodeConverters.h"

#include <algorithm>
#include <string>

#include "common/TextHelpers.h"
#include "radio/cells/CellCodes.h"
#include "radio/cells/cmcCellCapsule.h"
#include "radio/host/PopupHost.h"
#include "radio/image/cmcPackedBcd.h"
#include "radio/memmap/CellEditing.h"
#include "radio/memmap/TypedInput.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// A DTMF nibble names its character by index: 0..9 and A..D as hex, 14 is '*' and 15 is '#',
// matching kDtmfStar and kDtmfHash.
constexpr char kDtmfDigits[] = "0123456789ABCD*#";
constexpr char kFiveToneDigits[] = "0123456789ABCDE*";
constexpr int kDtmfStar = 14;
constexpr int kDtmfHash = 15;
// A five-tone code: 4 bytes of nibbles, then the marker byte.
constexpr int kFiveToneNibbles = 8;
constexpr int kFiveToneMarker = 4;
// A nibble of 15 ends a five-tone code, so typed 'F' is dropped and both display and parsing stop
// there.
constexpr int kCodeEnd = 15;
constexpr int kMaxBitFieldBits = 25;
constexpr int kByteBits = 8;

bool IsTyped(const CellEdit& edit) {
    return edit.capsule.inputMode == kInputText;
}

int HexValue(char c) {
    return HexDigit(c);
}

// Space and Backspace open the editor like Enter.
bool IsEnterLike(int key) {
    return key == kKeyEnter || key == kKeySpace || key == kKeyBackspace;
}

// The editor takes no more than the limit characters the field keeps.
void AskEditorForKey(CellEdit& edit, int key, bool opens, int limit) {
    if (IsEnterLike(key)) {
        AskEditorOnText(edit);
    } else if (opens) {
        AskEditorWithKey(edit, key);
    }
    // The limit is set only after the request became 2; for any other request the capsule's
    // editLimit is left alone.
    if (edit.request == 2) {
        edit.capsule.editLimit = limit;
    }
}

// Typed digits padded at the front with "0" to n and cut to n.
std::string PaddedDigits(std::string text, int n) {
    if (static_cast<int>(text.size()) < n) {
        text.insert(0, static_cast<std::size_t>(n) - text.size(), '0');
    }
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

// Example: count 3 sets bits 7, 6, 5 (0xE0), and count 10 sets bits 9..0 (0x3FF).
int FieldMask(int count) {
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        mask |= 1 << BitFieldBit(i, count);
    }
    return mask;
}

// "*" and "G" stand for the group tone among the digits.
bool NamesGroupTone(const std::string& text) {
    return text.find_first_of("*gG") != std::string::npos;
}

bool GroupToneIsDigit(int group) {
    return group >= 0 && group < kCodeEnd;
}

}  // namespace

bool CellPackedCode(CellEdit& edit, std::span<uint8_t> digits, int& count,
                    const PackedCodeParams& params) {
    // The digit count never passes the span, so every index below is inside digits.
    const int nibbles = std::clamp(params.nibbles, 0, static_cast<int>(digits.size()));
    bool changed = false;
    if (IsTyped(edit)) {
        const std::string text = FilteredText(edit.capsule.inText, "abcdefABCDEF*#");
        // Old digits beyond the typed ones are cleared, so a shorter entry leaves zeros behind it
        // rather than stale digits.
        std::fill_n(digits.begin(), nibbles, uint8_t{0});
        count = std::min(static_cast<int>(text.size()), nibbles);
        for (int i = 0; i < count; ++i) {
            const char c = text[static_cast<std::size_t>(i)];
            const int digit = c == '*' ? kDtmfStar : c == '#' ? kDtmfHash : HexValue(c);
            digits[static_cast<std::size_t>(i)] = static_cast<uint8_t>(digit);
        }
        changed = true;
    }
    // An untyped count from the record is clamped too, so a stored count above the field still
    // shows only the field's nibbles.
    count = std::clamp(count, 0, nibbles);
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += kDtmfDigits[digits[static_cast<std::size_t>(i)] & 0x0F];
    }
    ShowText(edit, text);
    const int key = ActiveKey(edit);
    AskEditorForKey(edit, key, IsHexDigitKey(key) || key == '*' || key == '#', nibbles);
    return changed;
}

bool CellFiveToneCode(CellEdit& edit, std::span<uint8_t, 5> code, int group,
                      const FiveToneParams& params) {
    // At most 8 nibbles fit the four code bytes before the marker byte.
    const int digits = std::clamp(params.digits, 0, kFiveToneNibbles);
    const std::span<uint8_t> nibbleBytes = code.first(kFiveToneMarker);
    bool changed = false;
    if (IsTyped(edit)) {
        std::string text = FilteredText(
            edit.capsule.inText, params.plusAllowed ? "abcdefgABCDEFG*+" : "abcdefgABCDEFG*");
        std::erase_if(text, [](char c) { return c == 'f' || c == 'F'; });
        text.resize(std::min(text.size(), static_cast<std::size_t>(digits)));
        // Without a group tone among the digits 0..E a code naming it is refused whole: as a 15
        // it would end the code there, and dropping it would shift the digits after it into
        // another code.
        if (!text.empty() && (!NamesGroupTone(text) || GroupToneIsDigit(group))) {
            uint8_t marker = 0;
            cmcPackedBcd held;
            for (int p = 0; p < static_cast<int>(text.size()); ++p) {
                const char c = UpperCase(std::string(1, text[static_cast<std::size_t>(p)]))[0];
                int nibble = 0;
                if (c == '+') {
                    // A '+' stores nibble 0 and flags position p in the marker byte; positions are
                    // counted from the most significant bit.
                    marker |= static_cast<uint8_t>(0x80 >> p);
                } else if (c == '*' || c == 'G') {
                    nibble = group;
                } else {
                    nibble = HexValue(c);
                }
                held.AddByte(nibble);
            }
            // Closed by 15s, but never past the code bytes.
            while (held.GetLength() < std::min(digits + 1, kFiveToneNibbles)) {
                held.AddByte(kCodeEnd);
            }
            // Clearing the first digits nibbles first means no part of an older, longer code
            // survives past the new end nibbles.
            for (int i = 0; i < digits; ++i) {
                SetNibble(nibbleBytes.data(), static_cast<std::size_t>(i), 0);
            }
            held.StoreNibbles(nibbleBytes);
            code[kFiveToneMarker] = marker;
            changed = true;
        }
    }
    std::string text;
    for (int p = 0; p < kFiveToneNibbles; ++p) {
        const int nibble = GetNibble(nibbleBytes.data(), static_cast<std::size_t>(p));
        if (nibble == kCodeEnd) {
            break;
        }
        // The marker bit wins over the nibble, so a '+' position shows '+' although its nibble is
        // 0.
        if (code[kFiveToneMarker] & (0x80 >> p)) {
            text += '+';
        } else if (nibble == group) {
            text += '*';
        } else {
            text += kFiveToneDigits[nibble];
        }
    }
    ShowText(edit, text);
    const int key = ActiveKey(edit);
    AskEditorForKey(
        edit, key,
        IsHexDigitKey(key) || key == '*' || key == 'G' || key == 'g' || key == '#' || key == '+',
        digits);
    return changed;
}

bool CellNibbleCode(CellEdit& edit, int& value, const NibbleCodeParams& params) {
    // Seven nibbles is 28 bits, which keeps the mask shift below below the width of an int.
    const int digits = std::clamp(params.digits, 1, 7);
    bool changed = false;
    if (IsTyped(edit)) {
        const std::string typed = FilteredText(edit.capsule.inText, "abcdefABCDEF");
        if (!typed.empty()) {
            int code = 0;
            for (char c : PaddedDigits(typed, digits)) {
                code = (code << 4) | HexValue(c);
            }
            // Example: digits 3 and typed "A5" give 0x0A5; a value of 0x1234 becomes 0x10A5, its
            // bits above the field kept.
            const int mask = (1 << (4 * digits)) - 1;
            value = (value & ~mask) | code;
            changed = true;
        }
    }
    std::string text;
    for (int i = digits - 1; i >= 0; --i) {
        text += kHexDigits[(value >> (4 * i)) & 0x0F];
    }
    ShowText(edit, text);
    const int key = ActiveKey(edit);
    AskEditorForKey(edit, key, IsHexDigitKey(key), digits);
    return changed;
}

bool CellDigitArray(CellEdit& edit, std::span<int> digits, const DigitsParams& params) {
    // FilteredText with no extra characters is used as digits only, each char less '0'.
    const int n = std::clamp(params.digits, 0, static_cast<int>(digits.size()));
    bool changed = false;
    if (IsTyped(edit)) {
        const std::string typed = FilteredText(edit.capsule.inText, "");
        if (!typed.empty()) {
            const std::string padded = PaddedDigits(typed, n);
            for (int i = 0; i < n; ++i) {
                digits[static_cast<std::size_t>(i)] = padded[static_cast<std::size_t>(i)] - '0';
            }
            changed = true;
        }
    }
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += kHexDigits[digits[static_cast<std::size_t>(i)] & 0x0F];
    }
    ShowText(edit, text);
    const int key = ActiveKey(edit);
    AskEditorForKey(edit, key, IsDigitKey(key), n);
    return changed;
}

bool CellHexDigit(CellEdit& edit, int& value, const HexDigitParams& params) {
    const char highest = params.letterF ? 'F' : 'E';
    bool changed = false;
    if (IsTyped(edit) && !edit.capsule.inText.empty()) {
        const char c = UpperCase(edit.capsule.inText.substr(0, 1))[0];
        // A character outside 0..9 and A..highest is ignored and the value stays; with letterF
        // off, 'F' is refused here and at the key below.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= highest)) {
            value = HexValue(c);
            changed = true;
        }
    }
    // A value outside 0..15 shows an empty cell instead of indexing past kHexDigits.
    ShowText(edit, value >= 0 && value <= 15 ? std::string(1, kHexDigits[value]) : std::string());
    edit.capsule.selLength = 1;
    const int key = ActiveKey(edit);
    const bool letterRefused = !params.letterF && (key == 'F' || key == 'f');
    AskEditorForKey(edit, key, IsHexDigitKey(key) && !letterRefused, 1);
    return changed;
}

bool CellText(CellEdit& edit, std::span<uint8_t> field, const TextParams&) {
    bool changed = false;
    if (edit.capsule.inputMode == kInputText || edit.capsule.inputMode == kInputPopupAnswer) {
        // One field byte a typed character: a character beyond ASCII becomes one space below.
        const std::string& typed = edit.capsule.inText;
        std::size_t at = 0;
        for (uint8_t& byte : field) {
            byte = at < typed.size() ? static_cast<uint8_t>(typed[at]) : uint8_t{' '};
            at += at < typed.size() ? Utf8CharLength(typed, at) : 1;
        }
        changed = true;
    }
    for (uint8_t& byte : field) {
        if (!IsPrintableAscii(byte)) {
            byte = ' ';
        }
    }
    std::string text(field.begin(), field.end());
    // For a field of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0, and the shown
    // text is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    ShowText(edit, text);
    const int key = ActiveKey(edit);
    // The editor limit is the field's byte count, one typed character per byte.
    AskEditorForKey(edit, key, IsPrintableAscii(key), static_cast<int>(field.size()));
    return changed;
}

int BitFieldCount(int firstLabel, int lastLabel) {
    // Example: labels 1..8 give 8 bits; a reversed range gives 0, and more than 25 labels are cut
    // to 25.
    return std::clamp(lastLabel - firstLabel + 1, 0, kMaxBitFieldBits);
}

int BitFieldBit(int offset, int count) {
    // Offset 0 is the highest bit: a field of up to 8 bits starts at bit 7 of a byte, a wider one
    // at bit count - 1.
    return count > kByteBits ? count - 1 - offset : kByteBits - 1 - offset;
}

bool CellBitField(CellEdit& edit, int& value, const BitFieldParams& params) {
    const int count = BitFieldCount(params.firstLabel, params.lastLabel);
    const int mask = FieldMask(count);
    int bits = value & mask;
    bool changed = false;
    const int key = ActiveKey(edit);
    // Key '0' stands for label 10, so labels 1..10 map onto the keys 1..9 and 0.
    const int label = key == '0' ? 10 : key - '0';
    if (IsAnswerOf(edit, Flex0)) {
        bits = ReadDigits(edit.capsule.inText) & mask;
        changed = true;
    } else if (IsDigitKey(key) && label >= params.firstLabel && label <= params.lastLabel) {
        bits ^= 1 << BitFieldBit(label - params.firstLabel, count);
        changed = true;
    } else if (key == kKeySpace) {
        // Space sets every bit when none is set, and clears all of them otherwise; Backspace below
        // inverts each bit.
        bits = bits == 0 ? mask : 0;
        changed = true;
    } else if (key == kKeyBackspace) {
        bits ^= mask;
        changed = true;
    } else if (key == kKeyEnter) {
        edit.services.popups.OpenBitSetEditor(
            edit.capsule, {bits, params.firstLabel, params.lastLabel, params.labelStyle, 1});
        // Enter changes no bits here; the popup's answer comes back later through the Flex0 branch
        // above.
        edit.request = 1;
    }
    // The value's bits outside the mask are kept, and the masked bits are written back on every
    // call, changed or not.
    value = (value & ~mask) | bits;
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool set = bits & (1 << BitFieldBit(i, count));
        // Example: labels 1..10 with every bit set show "1234567890", the tenth label's digit
        // wrapping to '0'.
        text += set ? static_cast<char>('0' + (params.firstLabel + i) % 10) : '_';
    }
    ShowText(edit, text + "\n");
    edit.capsule.selLength = 1;
    return changed;
}
