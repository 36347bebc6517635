/*
 * Runs the clone read, information and write commands on top of the clone manager, and each
 * command starts by asking the radio for its identity. The constructor installs two checks that
 * the manager runs on every finished information exchange and read, before the caller's
 * completion. StartIdentity takes a member-function pointer, so each command continues in its own
 * handler once the identity block has passed and been stored in identity_ and the two identity
 * words. A read then ends at the radio's reported last address and hands the image to TakeInImage.
 * A write asks for the identity twice, with the user's confirmation in between, and writePass_
 * tells the two passes apart.
 */
#include "radio/clone/indCloneCommands.h"

#include <algorithm>
#include <cctype>

#include "common/TextHelpers.h"
#include "radio/clone/CDrvCodes.h"
#include "radio/clone/ImageIntake.h"
#include "radio/clone/indCloneMan.h"
#include "radio/host/CloneCommandHost.h"
#include "radio/host/CloneDocument.h"
#include "radio/host/TitledBoxes.h"
#include "radio/image/BankTable.h"
#include "radio/image/DocumentRanges.h"
#include "radio/image/ImageLayout.h"
#include "radio/image/ImageWords.h"
#include "radio/packing/ImageFinalise.h"
#include "radio/records/TwoToneLimits.h"
#include "radio/records/UsedChannels.h"

namespace {

// The second model word sent with layout::kModelCodeValue before each identity request.
constexpr int kSecondId = 0;
// A radio whose second word is below this takes no MDC data.
constexpr int kMdcRadioWord = 0x0200;
constexpr int kLineSize = 16;
// The write end is rounded by these three; WriteEndAddress shows a worked example.
constexpr int kWriteBlock = 128;
constexpr int kWriteEndInBlock = 0x5F;
constexpr int kWriteEndLead = 32;

}  // namespace

indCloneCommands::indCloneCommands(indCloneMan& manager, CloneDocument& document,
                                   CloneCommandHost& host)
    : manager_(manager), document_(document), host_(host) {
    // The manager runs these checks before the caller's completion, so a rejection changes the
    // code the completion sees.
    manager_.SetOnInfo([this](dst_CDrv_Result& result) { CheckCloneIdentity(result); });
    manager_.SetOnRead([this](dst_CDrv_Result& result) { CheckReadImage(result); });
}

// While an exchange runs the request is dropped, and the caller is not told.
void indCloneCommands::StartIdentity(void (indCloneCommands::*completion)(dst_CDrv_Result&)) {
    if (manager_.IsBusy()) {
        return;
    }
    manager_.SetModelWords(layout::kModelCodeValue, kSecondId);
    manager_.StartInfo(
        [this, completion](dst_CDrv_Result& result) { (this->*completion)(result); });
}

void indCloneCommands::CheckCloneIdentity(dst_CDrv_Result& result) {
    // A failed exchange keeps its own code; only a successful information answer is judged.
    if (result.code != CDRV_Ok || result.mode != cmcCloneDrv::M_Info) {
        return;
    }
    if (result.infoWord0 != layout::kModelCodeValue) {
        result.code = CDRV_InfoRejected;
        return;
    }
    // The words are stored before the block is checked, so a rejected block still leaves them set.
    identityWord0_ = result.infoWord0;
    identityWord1_ = result.infoWord1;
    const cmcBuff& block = result.payload;
    // The block must be exactly identity::kSize bytes long and must carry that same size at
    // identity::kLength.
    if (block.GetLength() != identity::kSize ||
        block.GetData()[identity::kLength] != identity::kSize) {
        result.code = CDRV_InfoRejected;
        return;
    }
    std::copy_n(block.GetData(), identity::kSize, identity_.begin());
    // A radio with a newer map still has its block stored, but its code stops every command
    // handler that needs CDRV_Ok.
    if (identity_[identity::kMapRevision] > identity::kNewestMapRevision) {
        result.code = CDRV_RadioNewer;
    }
}

void indCloneCommands::CheckReadImage(dst_CDrv_Result& result) {
    if (result.code != CDRV_Ok || result.mode != cmcCloneDrv::M_Read) {
        return;
    }
    switch (CheckIntake(document_, result.image, true)) {
        case IntakeRefusal::Unsound:
            result.code = CDRV_ImageRejected;
            break;
        case IntakeRefusal::Newer:
            result.code = CDRV_NewerLocked;
            break;
        case IntakeRefusal::None:
            break;
    }
}

// --- Clone Read ------------------------------------------------------------------------------

void indCloneCommands::CloneRead() {
    if (!host_.ConfirmDiscard()) {
        return;
    }
    StartIdentity(&indCloneCommands::OnCloneReadInfo);
}

void indCloneCommands::OnCloneReadInfo(dst_CDrv_Result& result) {
    // Each handler stops unless the identity passed.
    if (result.code != CDRV_Ok || manager_.IsBusy()) {
        return;
    }
    AddressRangeList ranges = GetAddressRanges(RANGE_CloneRead);
    // Only the first clone-read range is cut, so that it ends at the radio's reported last
    // address.
    ranges.front().last = ReadEndAddress();
    manager_.SetMemorySize(document_.CurrentImage().GetSize());
    manager_.StartRead(&ranges, [this](dst_CDrv_Result& read) { OnCloneRead(read); });
}

// The radio names its last address in hexadecimal characters; anything else counts 0. An
// address beyond the radio part would reach into the working tables, so it stops there.
int indCloneCommands::ReadEndAddress() const {
    int address = 0;
    for (int i = 0; i < identity::kLastAddressLength; ++i) {
        // Lowercase hexadecimal characters are read the same as uppercase ones.
        const char c = static_cast<char>(std::toupper(identity_[identity::kLastAddress + i]));
        address = address * 16 + std::max(HexDigit(c), 0);
    }
    // The end is moved to the last byte of its 16-byte line: for example, 0x1A3 gives 0x1A3 / 16 *
    // 16 + 15 = 0x1AF, unless that passes layout::kRadioPartLast.
    return std::min(address / kLineSize * kLineSize + kLineSize - 1, layout::kRadioPartLast);
}

// The document changes only here, after every check passed.
void indCloneCommands::OnCloneRead(dst_CDrv_Result& result) {
    if (result.code != CDRV_Ok) {
        return;
    }
    // Not saved anywhere yet: untitled and modified.
    TakeInImage(document_, host_, result.image, "", true);
}

// --- Clone Information ---------------------------------------------------------------------

void indCloneCommands::CloneInfo() {
    StartIdentity(&indCloneCommands::OnCloneInfo);
}

void indCloneCommands::OnCloneInfo(dst_CDrv_Result& result) {
    if (result.code == CDRV_Ok) {
        host_.ShowCloneInformation(identity_);
    }
}

// --- Clone Write -----------------------------------------------------------------------------

void indCloneCommands::CloneWrite() {
    // The checks judge the document with the text the user typed last.
    if (!host_.ClosePopups()) {
        return;
    }
    // A document with no used channel is never written.
    if (CountUsedChannels(document_.CurrentImage(), document_.CurrentModelType()) == 0) {
        ShowTextBlockBox("GI_AppMess_CloneErr_NoActualCh", platform::BoxIcon::Error);
        return;
    }
    if (host_.CountDataErrors() > 0) {
        ShowTextBlockBox("GI_Mess_DataError", platform::BoxIcon::Error);
        return;
    }
    // Cleared so that the first identity answer leads to the confirmation and not to the write.
    writePass_ = false;
    StartIdentity(&indCloneCommands::OnCloneWriteInfo);
}

// Runs twice: after the first identity answer it asks the user, after the second it writes.
void indCloneCommands::OnCloneWriteInfo(dst_CDrv_Result& result) {
    if (result.code != CDRV_Ok || manager_.IsBusy()) {
        return;
    }
    // This test runs on both passes, so a radio too old for MDC is refused before the question and
    // again before the write.
    if (identityWord1_ < kMdcRadioWord && IsMdcType(document_.CurrentModelType())) {
        ShowTextBlockBox("GI_Mess_CloneErr_MDC_Head", platform::BoxIcon::Error);
        return;
    }
    if (!writePass_) {
        ConfirmWrite();
        return;
    }
    // Cleared before writing, so a later identity answer asks again instead of writing.
    writePass_ = false;
    WriteCopy();
}

void indCloneCommands::ConfirmWrite() {
    // Cancelling either question leaves writePass_ false, and nothing is sent.
    if (document_.IsMakerMode() && !host_.ConfirmMakerWrite()) {
        return;
    }
    if (ShowTextBlockBox("GI_Mess_Confirm_CloneWrite", platform::BoxIcon::Warning,
                         platform::BoxButtons::OkCancel) != platform::BoxAnswer::Ok) {
        return;
    }
    writePass_ = true;
    // A second identity request, so the radio is checked again after the user has answered.
    StartIdentity(&indCloneCommands::OnCloneWriteInfo);
}

// A copy goes out, made ready for the identified radio; a copy that cannot be packed is not
// sent at all.
void indCloneCommands::WriteCopy() {
    cmcEeprom copy;
    // The copy is finalised and changed below, and the document's image is left as it was.
    copy.Assign(document_.CurrentImage());
    manager_.SetMemorySize(copy.GetSize());
    // In maker mode the maker's first 256 bytes are written too.
    AddressRangeList ranges =
        GetAddressRanges(document_.IsMakerMode() ? RANGE_CloneRead : RANGE_CloneWrite);
    if (FinaliseImage(copy, document_.DefaultImage(), document_.CurrentModelType(),
                      FINALISE_GoingOut) != PACK_Ok) {
        ShowTextBlockBox("GI_AppMess_CloneErr_NoRoom", platform::BoxIcon::Error);
        return;
    }
    // The end comes from the packed image, so it is read only after FinaliseImage has succeeded.
    ranges.front().last = WriteEndAddress(copy);
    // The copy carries the map revision of the radio it goes to, not the document's.
    copy.SetByte(layout::kMapRevision, identity_[identity::kMapRevision]);
    SetTwoToneLimits(copy);
    manager_.StartWrite(copy, &ranges, [this](dst_CDrv_Result& done) { OnCloneWriteDone(done); });
}

int indCloneCommands::WriteEndAddress(const cmcEeprom& image) {
    // The packed end is a big-endian 16-bit word. For example, an end of 0x1D0 gives (0x1D0 + 32)
    // / 128 * 128 = 0x180, and with 0x5F set that is 0x1DF. An end of 0x1E0 reaches the next block
    // and gives 0x25F.
    const int end = GetBE16(image.GetData() + layout::kPackedEnd);
    const int last = ((end + kWriteEndLead) / kWriteBlock * kWriteBlock) | kWriteEndInBlock;
    return std::min(last, layout::kRadioPartLast);
}

void indCloneCommands::SetTwoToneLimits(cmcEeprom& image) const {
    ::SetTwoToneLimits(image, document_.CurrentModelType(), identity_[identity::kRevision]);
}

void indCloneCommands::OnCloneWriteDone(dst_CDrv_Result& result) {
    if (result.code != CDRV_Ok) {
        return;
    }
    // The sheet is closed only after a successful write.
    host_.CloseSheet();
    ShowTextBlockBox("GI_Mess_CloneWrite_Succeeded", platform::BoxIcon::Information);
}
