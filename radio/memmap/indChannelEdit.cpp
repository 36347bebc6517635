/*
 * Carries out the pop-up menu's copy, paste, move, clear, delete and insert commands on a range of
 * records of one kind in the current image. ChannelEditCommand builds an indChannelEdit for each
 * command, and its constructor narrows the span to the kind's limits and, for channels, to the
 * current bank. Each command intersects the capsule's selection with that span and edits the image
 * through datClipCh buffers or list shifts. It reports back through the capsule's marked lines, a
 * redirect and redraw events. Channel inserts and deletes are instead sent as events to the main
 * window, with a flag raised while deletes are being sent.
 */
#include "radio/memmap/indChannelEdit.h"

#include <algorithm>

#include "common/CurrentEvMan.h"
#include "radio/cells/CellCodes.h"
#include "radio/cells/cmcCellCapsule.h"
#include "radio/host/EditMessages.h"
#include "radio/host/indDocument.h"
#include "radio/image/BankTable.h"
#include "radio/image/ImageLayout.h"
#include "radio/records/ChannelAttr.h"
#include "radio/records/RecordShift.h"
#include "radio/records/datCh.h"
#include "radio/records/datClipCh.h"

namespace {

// Readable through IsBulkChannelDeleteRunning; only BulkDelete sets and clears it.
bool bulkDeleteRunning = false;

// Raised for the life of a bulk delete, also when a box in it ends the program.
class BulkDelete {
public:
    BulkDelete() { bulkDeleteRunning = true; }
    ~BulkDelete() { bulkDeleteRunning = false; }
    // Not copyable, so only the guard made in DeleteFrom clears the flag.
    BulkDelete(const BulkDelete&) = delete;
    BulkDelete& operator=(const BulkDelete&) = delete;
};

// Send and Post do nothing when there is no current event manager, and Post always passes 0 as its
// first argument.
void Send(int type, intptr_t A, intptr_t B) {
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(type, A, B);
    }
}

void Post(int type, intptr_t B = 0) {
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Post(type, 0, B);
    }
}

// Inclusive count: 3..5 gives 3, and an empty range whose high is one below its low gives 0.
int CountOf(int low, int high) {
    return high - low + 1;
}

}  // namespace

// Example: a channel kind with bank first 10 and count 5 keeps at most 10..14. With count 0, last_
// becomes 9, below first_, so every command finds an empty range. RK_None always gets an empty
// span.
indChannelEdit::indChannelEdit(indDocument& document, datClipCh& clipboard, cmcCellCapsule& capsule,
                               const datCh& record, int first, int last, const BankSpan& bank)
    : capsule_(capsule),
      image_(document.CurrentImage()),
      template_(document.DefaultImage()),
      clipboard_(clipboard),
      kind_(record.kind),
      index_(record.index),
      bank_(bank),
      first_(std::max(first, datCh::GetKindMin(record.kind))),
      last_(std::min(last, datCh::GetKindMax(record.kind))) {
    // A bank's span ends at its last channel, also when the bank is empty.
    if (IsChannelKind(kind_)) {
        first_ = std::max(first_, bank_.first);
        last_ = std::min(last_, bank_.first + bank_.count - 1);
    }
    if (kind_ == RK_None) {
        last_ = first_ - 1;
    }
}

// With a range selection the ends are ordered, so an upward drag gives the same range. Otherwise
// the range is just the cell's own index.
indChannelEdit::Range indChannelEdit::Selected() const {
    if (capsule_.selFlags & kSelRange) {
        return Range{std::min(capsule_.selLow, capsule_.selHigh),
                     std::max(capsule_.selLow, capsule_.selHigh)};
    }
    return Range{index_, index_};
}

// The intersection may be empty (low above high), which callers test with IsEmpty.
indChannelEdit::Range indChannelEdit::Within(int lowest, int highest) const {
    const Range range = Selected();
    return Range{std::max(range.low, lowest), std::min(range.high, highest)};
}

// Loads each index into a scratch record over the image and stops at the first match; an empty
// range gives false. test is a plain function pointer, so only lambdas without captures fit.
bool indChannelEdit::AnyRecord(Range range, bool (*test)(const datCh&)) const {
    datCh view(&image_);
    for (int i = range.low; i <= range.high; ++i) {
        view.Load(kind_, i);
        if (test(view)) {
            return true;
        }
    }
    return false;
}

// Channels count as blank when none is used; other kinds when every record equals the template
// image's record.
bool indChannelEdit::IsRangeBlank(Range range) const {
    if (IsChannelKind(kind_)) {
        return !AnyRecord(range, [](const datCh& record) { return record.used != 0; });
    }
    for (int i = range.low; i <= range.high; ++i) {
        if (!IsTemplateRecord(image_, template_, kind_, i)) {
            return false;
        }
    }
    return true;
}

bool indChannelEdit::HoldsPriorityChannel(Range range) const {
    return AnyRecord(range, [](const datCh& record) {
        return (record.attr & (kAttrPriorityA | kAttrPriorityB)) != 0;
    });
}

// Only records carrying the reference attribute are changed and stored.
void indChannelEdit::SwitchReferenceOff(Range range) const {
    datCh channel(&image_);
    for (int i = range.low; i <= range.high; ++i) {
        channel.Load(kind_, i);
        if (channel.attr & kAttrReference) {
            channel.attr = (channel.attr & ~kAttrReference) | kAttrReferenceOff;
            channel.Store();
        }
    }
}

// The other selection flags are kept.
void indChannelEdit::Mark(int low, int high) const {
    capsule_.selFlags |= kSelMarkLines;
    capsule_.selLow = low;
    capsule_.selHigh = high;
}

void indChannelEdit::RedirectTo(int index) const {
    capsule_.redirect = 1;
    capsule_.redirectIndex = index;
}

// Nothing happens unless the cell's own index lies in the span.
void indChannelEdit::CopyRecords() {
    const Range range = Within(first_, last_);
    if (!Holds(index_) || range.IsEmpty()) {
        return;
    }
    clipboard_.Copy(image_, kind_, range.low, CountOf(range.low, range.high));
    Mark(range.low, range.high);
    SendEditStatus("GI_AppMess_S_Copy");
}

void indChannelEdit::PasteRecords() {
    const int at = index_;
    if (!Holds(at) || !clipboard_.HasKind(kind_)) {
        return;
    }
    // Example: pasting 5 records at index 8 with last_ 9 writes only 2, to 8..9. Confirmation is
    // asked only when that target holds something.
    const int count = std::min(CountOf(at, last_), clipboard_.Count());
    const Range target{at, at + count - 1};
    if (!IsRangeBlank(target) && !ConfirmEdit("GI_AppMess_Conv_Overwrite")) {
        return;
    }
    clipboard_.PasteRaw(image_, kind_, at, count);
    // A single line needs only its own index redrawn.
    if (count == 1) {
        Post(EV_RedrawIndexCells, at);
    } else {
        Post(EV_RedrawAllCells);
    }
    Mark(target.low, target.high);
    SendEditStatus("GI_AppMess_S_Paste");
}

void indChannelEdit::MoveRecords(int step) {
    const Range range = Within(first_, last_);
    // A block already at the span's edge in the direction of the step stays put.
    const bool blocked = step < 0 ? range.low <= first_ : range.high >= last_;
    if (range.IsEmpty() || blocked) {
        return;
    }
    const int count = CountOf(range.low, range.high);
    datClipCh block;
    datClipCh neighbour;
    block.Copy(image_, kind_, range.low, count);
    neighbour.Copy(image_, kind_, step > 0 ? range.high + 1 : range.low - 1, 1);
    block.Paste(image_, kind_, range.low + step, count);
    neighbour.Paste(image_, kind_, step > 0 ? range.low : range.high, 1);
    // Both lines changed, also those that stay marked.
    Post(EV_RedrawAllCells);
    Mark(range.low + step, range.high + step);
    // The redirect lands on the block's leading edge in the direction of movement.
    RedirectTo(step > 0 ? range.high + step : range.low + step);
}

void indChannelEdit::ClearRecords() {
    const Range range = Within(first_, last_);
    if (!datCh::KindEditable(kind_) || range.IsEmpty() || !ConfirmEdit("GI_AppMess_Conv_Clear")) {
        return;
    }
    const int count = CountOf(range.low, range.high);
    datClipCh empty;
    // The template image's records for the range are pasted over it, followed by one redraw per
    // index.
    empty.Copy(template_, kind_, range.low, count);
    empty.PasteRaw(image_, kind_, range.low, count);
    for (int i = range.low; i <= range.high; ++i) {
        Post(EV_RedrawIndexCells, i);
    }
    SendEditStatus("GI_AppMess_S_Clear");
}

void indChannelEdit::DeleteRecords() {
    const Range range = Within(first_, last_);
    if (!datCh::KindEditable(kind_) || range.IsEmpty()) {
        return;
    }
    // Example: index 5 with selection 5..7 gives start 5 and count 3. start never falls below
    // first_.
    const int start = std::max(first_, std::min(index_, range.low));
    if (!IsRangeBlank(range) && !ConfirmEdit("GI_AppMess_Conv_Delete")) {
        return;
    }
    const Range touched{start, range.high};
    // A priority channel anywhere from start to the range's end refuses the whole delete. Marks
    // are still dropped, the cell is redirected and all cells are redrawn, but the status goes out
    // only after an actual delete.
    const bool refused = HoldsPriorityChannel(touched);
    if (refused) {
        ShowEditError("GI_AppMess_ChErr_DelPrio");
    } else {
        SwitchReferenceOff(touched);
        DeleteFrom(start, CountOf(range.low, range.high));
    }
    capsule_.selFlags &= static_cast<uint8_t>(~kSelMarkLines);
    RedirectTo(range.low);
    Post(EV_RedrawAllCells);
    if (!refused) {
        PostEditStatus("GI_AppMess_S_Delete");
    }
}

// Channel deletes are all sent at start for bank_.bank while BulkDelete holds the flag up. List
// kinds call ShiftRecordsUp once per record, with the template image and last_ + 1 passed along.
void indChannelEdit::DeleteFrom(int start, int count) const {
    if (IsChannelKind(kind_)) {
        // The main window removes each channel and shrinks the bank.
        BulkDelete running;
        for (int i = 0; i < count; ++i) {
            Send(EV_DeleteChannel, bank_.bank, start);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        ShiftRecordsUp(image_, template_, last_ + 1, kind_, start);
    }
}

void indChannelEdit::InsertRecords() {
    if (!datCh::KindEditable(kind_)) {
        return;
    }
    // A channel may also go in after the bank's last one, on the empty line below it.
    const bool channels = IsChannelKind(kind_);
    // Example: a bank with first 10 and count 5 lets the range reach 15.
    const int highest = channels ? bank_.first + bank_.count : last_;
    const Range range = Within(first_, highest);
    if (range.IsEmpty()) {
        return;
    }
    const int start = std::max(first_, std::min(index_, range.low));
    const int count = CountOf(range.low, range.high);
    // inserted can fall short of count when the bank or list fills, and only the inserted lines
    // are marked.
    const int inserted = channels ? InsertChannels(start, count) : InsertListRecords(start, count);
    if (inserted == 0) {
        return;
    }
    Post(EV_RedrawAllCells);
    Mark(start, start + inserted - 1);
    SendEditStatus("GI_AppMess_S_Insert");
}

int indChannelEdit::InsertChannels(int start, int count) const {
    // The bank's growth is measured rather than counted, so an event that opened no channel adds
    // nothing. Inserting stops with an error once all banks together hold layout::kChannelCount
    // channels.
    const int before = GetBankSizeOf(image_, bank_.bank);
    for (int i = 0; i < count; ++i) {
        if (TotalBankChannels(image_) >= layout::kChannelCount) {
            ShowEditError("GI_AppMess_ChErr_Overflow");
            break;
        }
        // The main window opens the channel and grows the bank.
        Send(EV_InsertChannel, bank_.bank, start);
    }
    return GetBankSizeOf(image_, bank_.bank) - before;
}

int indChannelEdit::InsertListRecords(int start, int count) const {
    for (int i = 0; i < count; ++i) {
        // A list has a fixed length: its last record would drop out.
        if (!IsTemplateRecord(image_, template_, kind_, last_)) {
            ShowEditError("GI_AppMess_ChErr_ListFull");
            return i;
        }
        ShiftRecordsDown(image_, template_, last_ + 1, kind_, start);
    }
    return count;
}

// Copy through insert go to the edit object, and any other command does nothing. The record is
// reloaded afterwards, so the caller sees what the command wrote.
void ChannelEditCommand(indDocument& document, datClipCh& clipboard, cmcCellCapsule& capsule,
                        datCh& record, int first, int last, const BankSpan& bank) {
    indChannelEdit edit(document, clipboard, capsule, record, first, last, bank);
    switch (capsule.command) {
        case CL_PMenu_Copy:
            edit.CopyRecords();
            break;
        case CL_PMenu_Paste:
            edit.PasteRecords();
            break;
        case CL_PMenu_CarryUp:
            edit.MoveRecords(-1);
            break;
        case CL_PMenu_CarryDown:
            edit.MoveRecords(+1);
            break;
        case CL_PMenu_Clear:
            edit.ClearRecords();
            break;
        case CL_PMenu_Delete:
            edit.DeleteRecords();
            break;
        case CL_PMenu_Insert:
            edit.InsertRecords();
            break;
        default:
            break;
    }
    record.Reload();
}

// True only while DeleteFrom is sending channel delete events.
bool IsBulkChannelDeleteRunning() {
    return bulkDeleteRunning;
}
