#include "tools/settings_bits/SettingsBitMap.h"

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "radio/cells/CellNames.h"
#include "radio/image/ImageLayout.h"
#include "radio/memmap/ItemRegistry.h"
#include "radio/packing/ModelOptionBits.h"
#include "tools/settings_bits/CodecProbe.h"

namespace {

constexpr uint8_t kWholeByte = 0xFF;
constexpr int kBitsPerByte = 8;

// Bits the program keeps itself, beside the rows' fields: what the model type is read from,
// and what the channel records and the key cells write there.
struct ProgramBits {
    int address;
    uint8_t mask;
    const char* what;
};

constexpr ProgramBits kProgramBits[] = {
    {layout::kModelByte, layout::kPmrMask, "model type: PMR"},
    {layout::kSignallingByte, layout::kVaskFittedMask, "model type: Vask"},
    {layout::kSignallingByte, layout::kAttr3ClearMask,
     "channel attribute 3, by the channel records"},
    {layout::kMdcByte, layout::kMdcFittedMask, "model type: MDC"},
    {layout::kKeyOptionBits, 0x07 << layout::kKeyOptionFirstBit,
     "levels of the key-option slots 11..13, by the key cells"},
    {layout::kScramblerPort, 0x03, "the scrambler key's option port, by the key cells"},
};

struct Owner {
    int code;
    uint8_t mask;
    std::string note;
};

struct ByteUse {
    std::vector<Owner> owners;
    std::vector<ModelOptionBits> fixed;
    uint8_t derived = 0;
    std::vector<const ProgramBits*> program;
};

using ByteMap = std::map<int, ByteUse>;

bool IsFixed(const memmap::Address& address) {
    return address.stride == 0 && address.perBlock == 0;
}

// What a reader should know of the row beside its bits.
std::string NoteOf(const ItemRow& row, bool probed) {
    std::string note;
    if (row.readOnlyWhen.holds == memmap::Always) {
        note += " read-only";
    }
    if (probed) {
        note += " (a codec of its group)";
    }
    return note;
}

// Address -> mask of every fixed image byte the row's field holds; none for a codec the probe
// cannot run.
std::optional<std::map<int, uint8_t>> BytesOfRow(const ItemRow& row) {
    if (const auto* codec = std::get_if<memmap::FieldCodec>(&row.field.place)) {
        return ProbeCodecBits(*codec);
    }
    std::map<int, uint8_t> bytes;
    const auto span = [&bytes](const memmap::Address& address, int length) {
        if (IsFixed(address)) {
            for (int i = 0; i < length; ++i) {
                bytes[address.base + i] = kWholeByte;
            }
        }
    };
    const memmap::Place& place = row.field.place;
    if (const auto* bits = std::get_if<memmap::ImageBits>(&place)) {
        if (IsFixed(bits->address)) {
            bytes[bits->address.base] = bits->bits.Mask();
        }
    } else if (const auto* mapBit = std::get_if<memmap::ImageMapBit>(&place)) {
        if (IsFixed(mapBit->address)) {
            bytes[mapBit->address.base + mapBit->bit / kBitsPerByte] =
                static_cast<uint8_t>(0x80 >> mapBit->bit % kBitsPerByte);
        }
    } else if (const auto* word = std::get_if<memmap::ImageWord>(&place)) {
        span(word->address, 2);
    } else if (const auto* longWord = std::get_if<memmap::ImageLong>(&place)) {
        span(longWord->address, 4);
    } else if (const auto* text = std::get_if<memmap::ImageBytes>(&place)) {
        span(text->address, text->length);
    } else if (const auto* nibbles = std::get_if<memmap::ImageNibbles>(&place)) {
        span(nibbles->address, nibbles->count / 2);
        if (nibbles->count % 2 != 0 && IsFixed(nibbles->address)) {
            bytes[nibbles->address.base + nibbles->count / 2] = 0xF0;
        }
    }
    return bytes;
}

struct Uses {
    ByteMap bytes;
    std::vector<int> unprobed;  // rows whose codec asks the program for more than the image
};

Uses CollectUses(const ItemRegistry& rows) {
    Uses uses;
    for (const ItemRow* row : rows.Rows()) {
        const auto bytes = BytesOfRow(*row);
        if (!bytes) {
            uses.unprobed.push_back(row->code);
            continue;
        }
        const bool probed = std::holds_alternative<memmap::FieldCodec>(row->field.place);
        for (const auto& [address, mask] : *bytes) {
            if (mask != 0) {
                uses.bytes[address].owners.push_back({row->code, mask, NoteOf(*row, probed)});
            }
        }
    }
    for (const ModelOptionBits& bits : AllModelOptionBits()) {
        uses.bytes[bits.address].fixed.push_back(bits);
    }
    for (const ModelOptionBits& bits : AllDerivedOptionBits()) {
        uses.bytes[bits.address].derived |= bits.mask;
    }
    for (const ProgramBits& bits : kProgramBits) {
        uses.bytes[bits.address].program.push_back(&bits);
    }
    return uses;
}

// A byte one setting holds whole, or one the default image alone fixes, is no shared byte; one
// the program writes by the data is.
bool IsShared(const ByteUse& use) {
    if (use.derived != 0 || !use.program.empty()) {
        return true;
    }
    if (use.owners.empty()) {
        return false;
    }
    return use.owners.size() > 1 || use.owners.front().mask != kWholeByte || !use.fixed.empty();
}

std::string Hex(uint8_t mask) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", mask);
    return text;
}

std::string TypesOf(ModelGroup group) {
    static const char* const kNames[] = {"MT_Lmr", "MT_Pmr", "MT_VaskPmr", "MT_MdcLmr",
                                         "MT_MdcPmr"};
    std::string types;
    for (int model = MT_Lmr; model <= MT_MdcPmr; ++model) {
        if (InGroup(static_cast<ModelType>(model), group)) {
            types += (types.empty() ? "" : ", ") + std::string(kNames[model]);
        }
    }
    return types;
}

std::string ByteSection(int address, const ByteUse& use) {
    std::string text = "## Byte " + std::to_string(address) + "\n\n| bits | use |\n|---|---|\n";
    uint8_t used = use.derived;
    for (const Owner& owner : use.owners) {
        text += "| " + Hex(owner.mask) + " | `" + CellItemCodeToName(owner.code) + "` (" +
                std::to_string(owner.code) + ")" + owner.note + " |\n";
        used |= owner.mask;
    }
    for (const ModelOptionBits& bits : use.fixed) {
        text += "| " + Hex(bits.mask) + " | default image, on " + TypesOf(bits.group) + " |\n";
        used |= bits.mask;
    }
    if (use.derived != 0) {
        text += "| " + Hex(use.derived) + " | derived from the key letters of the option texts |\n";
    }
    for (const ProgramBits* bits : use.program) {
        text += "| " + Hex(bits->mask) + " | " + bits->what + " |\n";
        used |= bits->mask;
    }
    if (const auto free = static_cast<uint8_t>(~used)) {
        text += "| " + Hex(free) + " | free |\n";
    }
    return text + "\n";
}

}  // namespace

std::string SettingsBitMap(const ItemRegistry& rows) {
    std::string text =
        "# The shared settings bytes\n\n"
        "Generated by `tools/settings_bits` from the memory map's rows (`radio/memmap/items`) and\n"
        "the option bits of reconciling (`radio/packing/ModelOptionBits.cpp`); do not edit it.\n"
        "After changing a row's bits run `build/tools/settings_bits/settings_bits_tool\n"
        "docs/settings-bits.md`; the CTest test `settings_bits_map` fails while it is out of\n"
        "date.\n\n"
        "Listed: every fixed image byte that two or more rows use, that a row holds only in part,\n"
        "or that the program also writes. Bits are masks (0x80 = bit 7).\n\n"
        "- A row's bits are its field's; a row with a codec of its group is probed by writing\n"
        "  through it. Rows with a function of their own (`Special`) are not in the map, nor "
        "those\n"
        "  whose codec asks the program for more than the image:";
    const Uses uses = CollectUses(rows);
    for (const int code : uses.unprobed) {
        text += " `" + CellItemCodeToName(code) + "`";
    }
    text +=
        ".\n"
        "- Default image: `FinaliseImage` takes these bits from the model type's default image on\n"
        "  the types named, so a row there shows them but keeps no edit on those types.\n"
        "- Derived: `FinaliseImage` works them out again from the option texts on every type.\n"
        "- The program's own bits (what the model type is read from, what the channel records and\n"
        "  the key cells keep there) are a short list in the tool (`kProgramBits`).\n"
        "- Free: none of these uses them.\n\n";
    for (const auto& [address, use] : uses.bytes) {
        if (IsShared(use)) {
            text += ByteSection(address, use);
        }
    }
    return text;
}
