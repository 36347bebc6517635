/*
 * Parses one style item of a sheet into SheetStyle fields through a table of keys, each with an
 * exact-match flag and a function that applies the value. Apply takes the first key that the item
 * equals (exact keys) or begins with (the rest), and passes it the text after the first '='. It
 * returns false only when a number read for FixedCols, FixedRows, PrintFixedCols or PrintFontRatio
 * overflows.
 */
#include "radio/sheet/SheetStyle.h"

#include "common/ColourNames.h"
#include "common/DecimalNumber.h"
#include "common/FontSetting.h"

namespace {

// The text after the first "=", or none.
std::optional<std::string_view> ValueOf(std::string_view item) {
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return item.substr(equals + 1);
}

// A number of the layout; false when it overflows.
bool ReadNumber(std::string_view value, int& number) {
    const DecimalNumber read = ReadDecimal(value);
    // The value is stored even when it overflowed; only the return tells the caller.
    number = read.value;
    return !read.outOfRange;
}

struct StyleKey {
    const char* key;
    bool exact;
    bool (*apply)(SheetStyle& style, std::string_view value);
};

// Keys are tried in this order, and the first match wins; for example "FixedRows=2" reaches only
// FixedRows, because no earlier key is its prefix.
const StyleKey kStyleKeys[] = {
    {"TitleString", false,
     [](SheetStyle& s, std::string_view v) {
         // An empty value leaves any earlier title in place.
         if (!v.empty()) {
             s.title = std::string(v);
         }
         return true;
     }},
    {"TitleColor", false,
     [](SheetStyle& s, std::string_view v) {
         ColourFromName(std::string(v), s.titleColour);
         return true;
     }},
    {"TitleFont", false,
     [](SheetStyle& s, std::string_view v) {
         // The font starts again from a default cmcFont before the spec is applied, so an earlier
         // TitleFont item does not carry over.
         s.titleFont = cmcFont();
         ApplyFontSpec(v, *s.titleFont);
         return true;
     }},
    {"FixedCols", false,
     [](SheetStyle& s, std::string_view v) { return ReadNumber(v, s.fixedCols); }},
    {"FixedRows", false,
     [](SheetStyle& s, std::string_view v) { return ReadNumber(v, s.fixedRows); }},
    {"NoPrint", true,
     [](SheetStyle& s, std::string_view) {
         s.noPrint = true;
         return true;
     }},
    {"PrintFixedCols", false,
     [](SheetStyle& s, std::string_view v) { return ReadNumber(v, s.printFixedCols); }},
    {"PrintFontRatio", false,
     [](SheetStyle& s, std::string_view v) { return ReadNumber(v, s.printFontRatio); }},
    {"MultiSelect", false,
     [](SheetStyle& s, std::string_view v) {
         // Any text other than Cell or Line, including an empty value, turns multi-select off.
         s.multiSelect = v == "Cell" ? MS_Cell : v == "Line" ? MS_Line : MS_None;
         return true;
     }},
};

}  // namespace

bool SheetStyle::Apply(std::string_view item) {
    for (const StyleKey& key : kStyleKeys) {
        if (key.exact ? item != key.key : !item.starts_with(key.key)) {
            continue;
        }
        if (key.exact) {
            return key.apply(*this, {});
        }
        const auto value = ValueOf(item);
        // An item that matches a key but has no '=' is skipped and counts as success; for example
        // "FixedCols" alone leaves fixedCols unchanged.
        return !value || key.apply(*this, *value);
    }
    return true;
}
