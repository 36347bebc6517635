/*
 * Runs one memory map row for one cell. PrepareRow loads the row's own record and greys the cell
 * when the row does not apply. RunRegularRow sets read-only, hidden, disabled, checked and colour
 * state from the row's conditions, and EditorRun dispatches the row's converter on its field.
 * Integer fields go through ReadField and WriteField, which visit the field's place with
 * StoredReader and StoredWriter and apply its scale and offset; byte and nibble fields are read
 * and written whole. The return value is context.request, which a converter may set
 * (CellKeyFunction's OpenList sets it to 1).
 */
#include "radio/memmap/RunItemRow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/TextHelpers.h"
#include "common/cmcCanvas.h"
#include "radio/cells/cmcCellCapsule.h"
#include "radio/cells/cmcCellObj.h"
#include "radio/host/indDocument.h"
#include "radio/image/ImageWords.h"
#include "radio/image/cmcEeprom.h"
#include "radio/memmap/MarkSums.h"

using namespace memmap;

namespace {

constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kTeal = 0x808000;
// Upper bound for a digits field, because the digits are staged in a fixed array of this many
// nibbles.
constexpr int kMaxNibbles = 8;

// Replaces only the horizontal bits of layoutBits, so vertical alignment and the other bits stay.
// Does nothing when the capsule has no cell.
void SetHorizontalAlignment(cmcCellCapsule& capsule, Align align) {
    if (cmcCellObj* cell = capsule.cell) {
        cell->layoutBits = static_cast<uint8_t>((cell->layoutBits & ~kLayoutHorzMask) |
                                                static_cast<uint8_t>(align));
    }
}

// Centred both ways, silver, the row's grey text.
void ShowGreyed(ItemContext& context, const ItemRow& row) {
    cmcCellCapsule& capsule = context.capsule;
    // The whole grey text is selected, so selLength matches its size.
    capsule.outText = row.greyText;
    capsule.selStart = 0;
    capsule.selLength = static_cast<int>(capsule.outText.size());
    if (cmcCellObj* cell = capsule.cell) {
        cell->layoutBits = static_cast<uint8_t>(
            (cell->layoutBits & ~(kLayoutHorzMask | kLayoutVertMask)) | 0x01 | (0x01 << 2));
    }
    if (capsule.canvas) {
        capsule.canvas->SetTextColour(kSilver);
    }
}

std::vector<uint8_t> ReadImageBytes(const ItemContext& context, int address, int length) {
    // Reads length consecutive image bytes starting at address; a negative length gives an empty
    // vector.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = context.image.GetByte(address + static_cast<int>(i));
    }
    return bytes;
}

std::vector<uint8_t> ReadIdentityBytes(const ItemContext& context, const IdentityBytes& field) {
    const CloneIdentityBlock& block = context.services.document.CloneInformation();
    // Copies length bytes starting at the field's offset in the clone identity block; offset plus
    // length must lie within the block.
    const auto first = block.begin() + field.offset;
    return {first, first + field.length};
}

std::vector<uint8_t> ReadBytes(const ItemContext& context, const Field& field) {
    // Record text is copied whole, image bytes start at the address for the current index, and any
    // other place yields no bytes.
    if (const auto* text = std::get_if<RecordText>(&field.place)) {
        const datCh::Text& bytes = context.record.*text->member;
        return {bytes.begin(), bytes.end()};
    }
    if (const auto* bytes = std::get_if<ImageBytes>(&field.place)) {
        return ReadImageBytes(context, bytes->address.At(context.index), bytes->length);
    }
    if (const auto* identity = std::get_if<IdentityBytes>(&field.place)) {
        return ReadIdentityBytes(context, *identity);
    }
    return {};
}

void WriteBytes(ItemContext& context, const Field& field, const std::vector<uint8_t>& bytes) {
    if (const auto* text = std::get_if<RecordText>(&field.place)) {
        datCh::Text& stored = context.record.*text->member;
        // Copies at most the record text's own size, and bytes past a shorter input keep their old
        // values; the record is then stored and reloaded.
        std::copy_n(bytes.begin(), std::min(bytes.size(), stored.size()), stored.begin());
        context.record.StoreAndReload();
    } else if (const auto* place = std::get_if<ImageBytes>(&field.place)) {
        const int address = place->address.At(context.index);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            context.image.SetByte(address + static_cast<int>(i), bytes[i]);
        }
    }
}

// Nibble i of the field: byte i / 2 from its address, high nibble for even i.
int ReadNibble(const ItemContext& context, const ImageNibbles& field, int i) {
    const uint8_t byte = context.image.GetByte(field.address.At(context.index) + i / 2);
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

void WriteNibble(ItemContext& context, const ImageNibbles& field, int i, int nibble) {
    const int address = field.address.At(context.index) + i / 2;
    // The byte holding nibble i is read, changed at position i % 2 by SetNibble and stored back,
    // so the neighbouring nibble passes through.
    uint8_t byte = context.image.GetByte(address);
    SetNibble(&byte, static_cast<std::size_t>(i % 2), nibble);
    context.image.SetByte(address, byte);
}

bool Holds(const ItemContext& context, const Condition& condition) {
    // An unset condition counts as false here, unlike appliesWhen in PrepareRow, where unset means
    // the row applies.
    return condition.IsSet() && condition.holds(context, condition);
}

void SetState(cmcCellCapsule& capsule, uint8_t bits) {
    if (cmcCellObj* cell = capsule.cell) {
        // Bits are only added and never cleared, so state set earlier in the same run stays.
        cell->stateBits |= bits;
    }
}

// Runs the row's converter on its field; true when the value changed and was written back.
struct EditorRun {
    ItemContext& context;
    const ItemRow& row;
    // A disabled cell still renders its converter, but MenuEntryParams skips its Enter action
    // while this is true.
    bool disabled;

    template <class Convert>
    bool OnInt(Convert convert) {
        // The field is read with its scale and offset applied, and is written back only when the
        // converter reports a change; an unchanged value leaves the image untouched.
        int value = ReadField(context, row.field);
        if (!convert(value)) {
            return false;
        }
        WriteField(context, row.field, value);
        return true;
    }

    bool OnRecord(bool changed) {
        // Converters that edit the record in place report the change here, and only then is the
        // record stored and reloaded.
        if (changed) {
            context.record.StoreAndReload();
        }
        return changed;
    }

    bool operator()(std::monostate) { return false; }
    bool operator()(const ListEntryParams& p) {
        CellListEntry(context, p);
        return false;
    }
    bool operator()(const ChoiceParams& p) {
        // The LMR list replaces the normal one only when the row has one and the model flags say
        // LMR.
        const char* list = p.lmrList && context.modelFlags.lmr ? p.lmrList : p.list;
        return OnInt([&](int& v) { return CellChoice(context, v, list, p.answer); });
    }
    bool operator()(const TypedChoiceParams& p) {
        return OnInt([&](int& v) { return CellChoiceTyped(context, v, p); });
    }
    bool operator()(const ListNumberParams& p) {
        return OnInt([&](int& v) { return CellListNumber(context, v, p); });
    }
    bool operator()(const AbcCodeParams& p) {
        return OnInt([&](int& v) { return CellAbcCode(context, v, p); });
    }
    bool operator()(const ScramCodeParams& p) {
        return OnInt([&](int& v) { return CellScramCode(context, v, p); });
    }
    bool operator()(const OptionLettersParams& p) {
        return OnInt([&](int& v) { return CellOptionLetters(context, v, p); });
    }
    bool operator()(const NumberParams& p) {
        return OnInt([&](int& v) { return CellInt(context, v, p); });
    }
    bool operator()(const PaddedNumberParams& p) {
        return OnInt([&](int& v) { return CellPaddedInt(context, v, p); });
    }
    bool operator()(const DecimalParams& p) {
        return OnInt([&](int& v) { return CellDecimal(context, v, p); });
    }
    bool operator()(const TimerParams& p) {
        return OnInt([&](int& v) { return CellTimer(context, v, p); });
    }
    bool operator()(const MinSecParams& p) {
        return OnInt([&](int& v) { return CellMinSec(context, v, p); });
    }
    bool operator()(const ScaledByteParams& p) {
        return OnInt([&](int& v) { return CellScaledByte(context, v, p); });
    }
    bool operator()(const FigureParams& p) {
        return OnInt([&](int& v) { return CellFigure(context, v, p); });
    }
    bool operator()(const NibbleCodeParams& p) {
        return OnInt([&](int& v) { return CellNibbleCode(context, v, p); });
    }
    bool operator()(const HexDigitParams& p) {
        return OnInt([&](int& v) { return CellHexDigit(context, v, p); });
    }
    bool operator()(const BitFieldParams& p) {
        return OnInt([&](int& v) { return CellBitField(context, v, p); });
    }
    bool operator()(const KeyAssignParams&) {
        return OnInt([&](int& v) {
            // Besides the function value, this converter writes option bits and the port straight
            // to the image, and can widen context.redraw itself.
            return CellKeyAssign(context, context.image, context.model, v, context.redraw);
        });
    }
    bool operator()(const FrequencyParams& p) {
        return OnRecord(CellFrequency(context, context.record, p));
    }
    bool operator()(const SubToneParams& p) {
        return OnRecord(CellSubTone(context, context.record, p));
    }
    bool operator()(const PackedCodeParams& p) {
        datCh& record = context.record;
        return OnRecord(CellPackedCode(context, record.digits, record.digitCount, p));
    }
    bool operator()(const FiveToneParams& p) {
        datCh& record = context.record;
        return OnRecord(CellFiveToneCode(context, record.codeBytes, record.common, p));
    }
    bool operator()(const DigitsParams& p) {
        // Requires the row's field to be ImageNibbles, otherwise std::get throws
        // std::bad_variant_access. The digit count is clamped to 0..8, so a larger p.digits edits
        // only the first eight nibbles.
        const auto& field = std::get<ImageNibbles>(row.field.place);
        const int count = std::clamp(p.digits, 0, kMaxNibbles);
        std::array<int, kMaxNibbles> digits{};
        for (int i = 0; i < count; ++i) {
            digits[static_cast<std::size_t>(i)] = ReadNibble(context, field, i);
        }
        // The converter sees only the first count digits; on a change, each of them is written
        // back nibble by nibble.
        if (!CellDigitArray(context, std::span<int>(digits).first(static_cast<std::size_t>(count)),
                            p)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            WriteNibble(context, field, i, digits[static_cast<std::size_t>(i)]);
        }
        return true;
    }
    bool operator()(const DisplayTextParams& p) {
        std::vector<uint8_t> bytes = ReadBytes(context, row.field);
        // The text is edited through the image's user-character table and the row's padding, and
        // any popup it opens reports through context.request.
        if (!EditSegTextCell(context.capsule, bytes, UserCharTable(context.image), p.padding,
                             context.services.popups, context.request)) {
            return false;
        }
        WriteBytes(context, row.field, bytes);
        return true;
    }
    bool operator()(const UserCharacterParams&) {
        // Edits the record's pattern, and any nonzero result counts as a change.
        return OnRecord(EditSegCharCell(context.capsule, context.record.pattern,
                                        context.services.popups, context.request) != 0);
    }
    bool operator()(const CommandParams& p) {
        CellCommand(context, p);
        return false;
    }
    bool operator()(const LabelParams& p) {
        std::string text = p.text;
        if (p.numbered) {
            // With a cycle, the number restarts every cycle rows. For example, cycle 16, first 1
            // and index 17 give 17 % 16 + 1 = 2, which is appended to the text.
            const int number = p.cycle > 0 ? context.index % p.cycle : context.index;
            text += std::to_string(number + p.first);
        }
        context.capsule.outText = text;
        return false;
    }
    bool operator()(const MenuEntryParams& p) {
        cmcCellCapsule& capsule = context.capsule;
        if (capsule.cell) {
            capsule.outText = capsule.cell->GetCaption();
        }
        // Enter runs the entry's action only on an enabled cell that has an action set, and passes
        // the entry's own number.
        if (!disabled && capsule.key == kKeyEnter && p.onEnter.run) {
            p.onEnter.run(context, p.onEnter.number);
        }
        return false;
    }
    bool operator()(const IdentityTextParams& p) {
        const CloneIdentityBlock& block = context.services.document.CloneInformation();
        context.capsule.outText = p.show(block, context.services.texts);
        return false;
    }
    bool operator()(const MarkSumParams& p) {
        // The sum is ORed into the marks only while onlyWhile holds, so with an unset condition it
        // is never summed.
        if (Holds(context, p.onlyWhile)) {
            context.capsule.marks |= SumOfMarks(context, p.sources);
        }
        return false;
    }
    bool operator()(const TextParams& p) {
        std::vector<uint8_t> bytes = ReadBytes(context, row.field);
        // As with display text, the bytes are written back only when the converter changed them.
        if (!CellText(context, bytes, p)) {
            return false;
        }
        WriteBytes(context, row.field, bytes);
        return true;
    }
};

// What every row does first: loads its own record, and greys its cell while it does not
// apply. False when greyed.
bool PrepareRow(ItemContext& context, const ItemRow& row) {
    // The record is loaded before any condition runs, because conditions such as RecordFieldSet
    // and RecordReached read context.record.
    if (row.ownRecord != RK_None) {
        context.record.Load(row.ownRecord, context.index);
    }
    if (!row.appliesWhen.IsSet()) {
        return true;
    }
    if (!row.appliesWhen.holds(context, row.appliesWhen)) {
        // A greyed row shows its grey text and skips its converter, state handling and marks.
        ShowGreyed(context, row);
        return false;
    }
    // The alignment is applied only when the row applies; greyed cells keep the centring
    // ShowGreyed gave them.
    SetHorizontalAlignment(context.capsule, row.alignWhenApplies);
    return true;
}

// A read-only cell still renders, but no key or input reaches its converter.
void IgnoreInput(cmcCellCapsule& capsule) {
    capsule.key = 0;
    capsule.inputMode = kInputKey;
}

uint8_t MapBitMask(int bit) {
    // Bits count from the most significant end of each byte. For example, bit 10 lies in byte 1
    // with mask 0x80 >> 2 = 0x20.
    return static_cast<uint8_t>(0x80 >> (bit % 8));
}

uint8_t ImageByte(const ItemContext& context, Address address) {
    return context.image.GetByte(address.At(context.index));
}

// The number a field stores, before its scale.
struct StoredReader {
    const ItemContext& context;

    int operator()(const ImageBits& f) const { return f.bits.Read(ImageByte(context, f.address)); }
    int operator()(const ImageWord& f) const {
        const int address = f.address.At(context.index);
        // Reads high byte first, so bytes 0x12 then 0x34 give 0x1234.
        return (context.image.GetByte(address) << 8) | context.image.GetByte(address + 1);
    }
    int operator()(const ImageLong& f) const {
        uint8_t bytes[4]{};
        context.image.ReadBlock(f.address.At(context.index), bytes, 4);
        // The cast makes the value signed, so bytes FF FF FF FF read as -1.
        return static_cast<int32_t>(GetBE32(bytes));
    }
    int operator()(const ImageMapBit& f) const {
        const int at = f.address.At(context.index) + f.bit / 8;
        return (context.image.GetByte(at) & MapBitMask(f.bit)) != 0;
    }
    int operator()(const RecordInt& f) const { return context.record.*f.member; }
    int operator()(const RecordReal& f) const {
        // Rounds toward negative infinity, so 2.7 reads as 2 and -0.5 as -1.
        return static_cast<int>(std::floor(context.record.*f.member));
    }
    int operator()(const FieldCodec& f) const { return f.read(context); }
    // Fields of bytes and nibbles hold no single number.
    template <class Bytes>
    int operator()(const Bytes&) const {
        return 0;
    }
};

struct StoredWriter {
    ItemContext& context;
    int value;

    void operator()(const ImageBits& f) const {
        const int address = f.address.At(context.index);
        // The bits helper merges the value into the current byte, and the result is written back
        // to the same indexed address.
        context.image.SetByte(address, f.bits.Write(context.image.GetByte(address), value));
    }
    void operator()(const ImageWord& f) const {
        uint8_t word[2];
        SetBE16(word, value);
        const int address = f.address.At(context.index);
        context.image.SetByte(address, word[0]);
        context.image.SetByte(address + 1, word[1]);
    }
    void operator()(const ImageLong& f) const {
        uint8_t bytes[4];
        SetBE32(bytes, static_cast<uint32_t>(value));
        context.image.WriteBlock(f.address.At(context.index), bytes, 4);
    }
    void operator()(const ImageMapBit& f) const {
        const int at = f.address.At(context.index) + f.bit / 8;
        const uint8_t mask = MapBitMask(f.bit);
        const uint8_t byte = context.image.GetByte(at);
        // Any nonzero value sets the bit and zero clears it, leaving the other seven bits as they
        // were.
        context.image.SetByte(at, static_cast<uint8_t>(value ? byte | mask : byte & ~mask));
    }
    void operator()(const RecordInt& f) const {
        context.record.*f.member = value;
        // Each write to a record field is followed at once by storing and reloading the record.
        context.record.StoreAndReload();
    }
    void operator()(const RecordReal& f) const {
        context.record.*f.member = value;
        context.record.StoreAndReload();
    }
    void operator()(const FieldCodec& f) const { f.write(context, value); }
    template <class Bytes>
    void operator()(const Bytes&) const {}
};

}  // namespace

int ReadField(const ItemContext& context, const Field& field) {
    // Integer division truncates toward zero. For example, with scale 5 and offset 1, stored
    // values 25 and 27 both read as 6. scale must not be zero.
    return std::visit(StoredReader{context}, field.place) / field.scale + field.offset;
}

void WriteField(ItemContext& context, const Field& field, int value) {
    // The inverse of ReadField: with scale 5 and offset 1, the value 6 is written as (6 - 1) * 5 =
    // 25.
    std::visit(StoredWriter{context, (value - field.offset) * field.scale}, field.place);
}

int RunRegularRow(ItemContext& context, const ItemRow& row) {
    if (!PrepareRow(context, row)) {
        return 0;
    }
    cmcCellCapsule& capsule = context.capsule;
    const bool readOnly = Holds(context, row.readOnlyWhen);
    // Identity fields are never editable, so their input is dropped even when the row is not
    // read-only.
    if (readOnly || std::holds_alternative<IdentityBytes>(row.field.place)) {
        IgnoreInput(capsule);
    }
    const bool hidden = Holds(context, row.hiddenWhen);
    if (hidden) {
        SetState(capsule, kStateHidden);
    }
    // A hidden cell is always disabled as well.
    const bool disabled = hidden || Holds(context, row.disabledWhen);
    if (disabled) {
        SetState(capsule, kStateDisabled);
    }
    // The redraw flags and afterChange run only when the converter reported a change that was
    // written back.
    if (std::visit(EditorRun{context, row, disabled}, row.editor)) {
        context.redraw |= row.redraw;
        if (row.afterChange) {
            row.afterChange(context);
        }
    }
    if (row.marksBy.IsSet()) {
        // The mark predicate gets the field's current value, read after any edit above, and the
        // marks it returns are ORed in.
        capsule.marks |= row.marksBy.holds(context, ReadField(context, row.field), row.marksBy);
    }
    if (Holds(context, row.checkedWhen)) {
        SetState(capsule, kStateChecked);
    }
    if (capsule.canvas && (readOnly || Holds(context, row.silverWhen))) {
        // Read-only wins, so the text is painted teal even when silverWhen also holds.
        capsule.canvas->SetTextColour(readOnly ? kTeal : kSilver);
    }
    // Passes on whatever a converter left in context.request, such as the 1 set by OpenList.
    return context.request;
}

int RunItemRow(ItemContext& context, const ItemRow& row) {
    if (!row.special) {
        return RunRegularRow(context, row);
    }
    // Special rows get the record load and greying but none of the regular state handling, and a
    // greyed special row returns 0 without running.
    return PrepareRow(context, row) ? row.special(context, row) : 0;
}

namespace memmap {

bool AnyBitsSet(const ItemContext& context, const Condition& condition) {
    // The condition's subject must be ImageBits; the result is true when any bit under the mask is
    // set at the indexed address.
    const auto& bits = std::get<ImageBits>(condition.subject);
    return (context.image.GetByte(bits.address.At(context.index)) & bits.bits.Mask()) != 0;
}

bool NoBitsSet(const ItemContext& context, const Condition& condition) {
    return !AnyBitsSet(context, condition);
}

bool VaskRuleA(const ItemContext& context, const Condition&) {
    const ChannelFlags& channel = context.channel;
    // Only the VaskPmr model is restricted: there the row needs an analogue channel, or a channel
    // that is both digital data and vask.
    return context.model != MT_VaskPmr || channel.analogue ||
           (channel.digitalData && channel.vaskChannel);
}

bool VaskRuleB(const ItemContext& context, const Condition&) {
    // True on every other model; on VaskPmr, true only for analogue channels.
    return context.model != MT_VaskPmr || context.channel.analogue;
}

bool VaskRuleC(const ItemContext& context, const Condition&) {
    return context.model != MT_VaskPmr || context.channel.vaskChannel;
}

bool IndexNotZero(const ItemContext& context, const Condition&) {
    return context.index != 0;
}

bool RecordReached(const ItemContext& context, const Condition&) {
    const datCh& record = context.record;
    // True when the record has a kind no greater than kLastRecordKind and its index lies within
    // that kind's minimum..last range.
    return record.kind != RK_None && record.kind <= kLastRecordKind &&
           record.index >= datCh::GetKindMin(record.kind) &&
           record.index <= datCh::GetKindLastRecord(record.kind);
}

bool OutsideMakerMode(const ItemContext& context, const Condition&) {
    return !context.services.document.InMakerMode();
}

bool Always(const ItemContext&, const Condition&) {
    return true;
}

bool IndexIsBelow(const ItemContext& context, const Condition& condition) {
    // The condition's subject must be IndexLimit; its below value is exclusive.
    return context.index < std::get<IndexLimit>(condition.subject).below;
}

bool InBankedMode(const ItemContext& context, const Condition&) {
    return context.banked;
}

bool RecordFieldSet(const ItemContext& context, const Condition& condition) {
    return context.record.*std::get<RecordInt>(condition.subject).member != 0;
}

bool ModelTypeIs(const ItemContext& context, const Condition& condition) {
    return context.model == std::get<ModelType>(condition.subject);
}

bool AnalogueOnVask(const ItemContext& context, const Condition&) {
    // Unlike the rules above, this one is false on every model other than VaskPmr.
    return context.model == MT_VaskPmr && !context.channel.vaskChannel;
}

}  // namespace memmap
