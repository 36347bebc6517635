/*
 * Provides the document's file commands (new, open, save, save as, recent file) and the initial
 * file loaded for a model. It keeps the file name, a modified flag and a copy of the last saved or
 * loaded image; edits are detected by comparing the current image against that copy. Each command
 * that would replace or overwrite the document first closes popups, and replacing also goes
 * through ConfirmDiscard, which may save. LoadFile reads into a separate image and checks it
 * before the document takes it. SaveFile restores the prior image when finalising or writing
 * fails.
 */
#include "radio/clone/file/indFileCommands.h"

#include <optional>

#include "common/CurrentEvMan.h"
#include "common/cmcGTex.h"
#include "platform/FileChecks.h"
#include "platform/ProgramInfo.h"
#include "radio/clone/ImageIntake.h"
#include "radio/clone/file/CloneFileResult.h"
#include "radio/clone/file/CloneFileRules.h"
#include "radio/clone/file/cmcTovFile.h"
#include "radio/host/CloneCommandHost.h"
#include "radio/host/CloneDocument.h"
#include "radio/host/FileCommandHost.h"
#include "radio/host/TitledBoxes.h"
#include "radio/host/indEnviron.h"
#include "radio/image/DocumentRanges.h"
#include "radio/image/DottedText.h"
#include "radio/image/ImageLayout.h"
#include "radio/packing/ImageFinalise.h"

namespace {

// The text after the last '/', or the whole path when there is none: "a/b/c" gives "c".
std::string FilePart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text before the last '/', with no trailing slash, or empty when there is none: "a/b/c" gives
// "a/b".
std::string FolderPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A question's "%s" becomes the file name (the table's text is never used as a format).
std::string ReplaceName(std::string text, const std::string& name) {
    // Only the first "%s" is replaced; a text without one comes back unchanged.
    const size_t place = text.find("%s");
    if (place != std::string::npos) {
        text.replace(place, 2, name);
    }
    return text;
}

// The hour-glass while a file is read or written.
class Busy {
public:
    // The indicator shows for the object's lifetime, so every return from the scope hides it
    // again.
    explicit Busy(FileCommandHost& files) : files_(files) { files_.ShowBusy(true); }
    ~Busy() { files_.ShowBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    FileCommandHost& files_;
};

// None maps to TOV_Ok, which lets the caller go on to its next check.
int RefusalCode(IntakeRefusal refusal) {
    switch (refusal) {
        case IntakeRefusal::Unsound:
            return TOV_Data;
        case IntakeRefusal::Newer:
            return TOV_Newer;
        case IntakeRefusal::None:
            break;
    }
    return TOV_Ok;
}

}  // namespace

indFileCommands::indFileCommands(CloneDocument& document, CloneCommandHost& host,
                                 FileCommandHost& files, cmcGTex& table, indEnviron& settings,
                                 std::string folder)
    : document_(document),
      host_(host),
      files_(files),
      table_(table),
      settings_(settings),
      folder_(std::move(folder)) {}

// ---- The document's name and modified flag ----

std::string indFileCommands::GetFileName() const {
    // An untitled document still has a name in the current folder, so the title and the save
    // dialog have a file part to show.
    return IsUntitled() ? folder_ + "/Untitled" : fileName_;
}

std::string indFileCommands::TitleName() const {
    return FilePart(GetFileName()) + (modified_ ? "*" : "");
}

void indFileCommands::SetFileName(const std::string& name) {
    fileName_ = name;
    files_.UpdateTitle();
}

void indFileCommands::SetModified() {
    modified_ = true;
    files_.UpdateTitle();
}

void indFileCommands::ClearModified() {
    // This copy is what UpdateModified compares against.
    savedImage_.Assign(document_.CurrentImage());
    modified_ = false;
    files_.UpdateTitle();
}

void indFileCommands::UpdateModified() {
    // Only sets the flag: undoing edits back to the saved image does not clear it, only
    // ClearModified does.
    if (!modified_ && document_.CurrentImage().IsDifferent(savedImage_)) {
        SetModified();
    }
}

// ---- The save-changes question ----

platform::BoxAnswer indFileCommands::ConfirmDiscard(bool saveAs) {
    // Popups that refuse to close, such as an edit whose text is refused, cancel the whole
    // command.
    if (!host_.ClosePopups()) {
        return platform::BoxAnswer::Cancel;
    }
    if (!modified_) {
        return platform::BoxAnswer::Yes;
    }
    // The save-as question names no file; the other names the current one.
    std::string question = table_.GetLine("GI_Mess_Confirm_WriteAnother", 0);
    if (!saveAs) {
        question =
            ReplaceName(table_.GetLine("GI_Mess_Confirm_WriteFile", 0), FilePart(GetFileName()));
    }
    const platform::BoxAnswer answer =
        platform::Boxes().Show(question, table_.GetLine("GI_Sys_AppTitle", 0),
                               platform::BoxIcon::Warning, platform::BoxButtons::YesNoCancel);
    if (answer != platform::BoxAnswer::Yes) {
        return answer;
    }
    // A declined dialog or a failed save returns nonzero, which becomes Cancel so the caller keeps
    // the document; answering No returns No, and callers then go on and discard.
    const int saved = IsUntitled() || saveAs ? SaveUnderChosenName() : SaveFile(GetFileName());
    return saved == 0 ? platform::BoxAnswer::Yes : platform::BoxAnswer::Cancel;
}

// ---- Files ----

platform::FileDialogRequest indFileCommands::DialogRequest(const std::string& fileName) const {
    return {folder_, fileName, table_.GetLine("GI_Sys_Dialog_FOpen", 0),
            table_.GetLine("GI_Sys_Dialog_FOpen", 1)};
}

bool indFileCommands::AgreesToReplace(const std::string& path) {
    return platform::Boxes().Show(
               ReplaceName(table_.GetLine("GI_Mess_Confirm_Overwrite", 0), FilePart(path)),
               table_.GetLine("GI_Sys_AppTitle", 0), platform::BoxIcon::Warning,
               platform::BoxButtons::YesNo) == platform::BoxAnswer::Yes;
}

void indFileCommands::BindFile(cmcTovFile& file, cmcEeprom& image) {
    // The image is held by pointer, so it must outlive the file; header checks defer to the host.
    file.SetImage(&image);
    file.SetModelId(files_.ModelCode());
    file.SetExtraId(files_.SecondId());
    file.SetMapRevHandler(clonefile::AcceptMapRevision);
    file.SetHeaderHandler(
        [this](int id1, int id2, int* code) { return files_.CheckFileHeader(id1, id2, *code); });
}

void indFileCommands::TakeFolder(const std::string& path) {
    // The folder becomes the next dialog's start and is stored in the settings along with the
    // recent list.
    folder_ = FolderPart(path);
    settings_.currentFolder = folder_;
    settings_.recentFiles.AddToTop(path);
}

void indFileCommands::LoadInitialFile(ModelType model, cmcEeprom& image) {
    // The table line is chosen by the model, and the path is appended straight to the program data
    // folder.
    const std::string path =
        platform::ProgramDataDir() + table_.GetLine("GI_App_InitialFile", model);
    cmcTovFile file;
    BindFile(file, image);
    const AddressRangeList ranges = files_.GetAddressRanges(RANGE_Load);
    // Outside data: the program says what is missing and ends in order, never as a crash.
    if (file.Read(path, &ranges) != TOV_Ok) {
        const std::string text = "Cannot open '" + path + "'.";
        platform::ShowBox(text, platform::BoxIcon::Error);
        // Ends the program through NormalEnd after the message.
        throw platform::NormalEnd(text);
    }
}

// ---- The commands ----

void indFileCommands::FileNew() {
    if (ConfirmDiscard(false) == platform::BoxAnswer::Cancel) {
        return;
    }
    cmcEeprom& image = document_.CurrentImage();
    // The default image is packed and then taken as the saved copy, so a new document starts
    // unmodified.
    image.Assign(document_.DefaultImage());
    files_.PackImage();
    ClearModified();
    SetFileName("");
    host_.CloseSheet();
    if (cmcEvMan* bus = CurrentEvMan()) {
        for (int bank = 0; bank < layout::kBankCount; ++bank) {
            bus->PostText(EV_RenameBank, 0, bank, FormatBankLabel(image, bank));
        }
    }
}

void indFileCommands::FileOpen() {
    if (!host_.ClosePopups()) {
        return;
    }
    if (const std::optional<std::string> path = platform::Dialogs().ChooseOpen(DialogRequest(""))) {
        LoadFile(*path);
    }
}

// The document changes only after the file was read and its image passed every check.
int indFileCommands::LoadFile(const std::string& path) {
    // Reloading the open file asks the save-as question, so a save chooses a name instead of
    // overwriting the file about to be read.
    const bool sameFile = !IsUntitled() && platform::SameFile(path, GetFileName());
    if (ConfirmDiscard(sameFile) == platform::BoxAnswer::Cancel) {
        return 1;
    }
    const Busy busy(files_);
    cmcEeprom loaded;
    // The file is read into an image of the document's size; the document is untouched if any
    // check fails.
    loaded.Resize(document_.CurrentImage().GetSize());
    cmcTovFile file;
    BindFile(file, loaded);
    if (file.Read(path, nullptr) != TOV_Ok) {
        return 1;
    }
    // Coverage is checked only after the intake check passes, so the first refusal is the one
    // shown.
    int refusal = RefusalCode(CheckIntake(document_, loaded, false));
    if (refusal == TOV_Ok) {
        refusal = file.CheckCoverage(files_.GetAddressRanges(RANGE_Load));
    }
    if (refusal != TOV_Ok) {
        ShowCloneFileResult(refusal);
        return 1;
    }
    TakeFolder(path);
    TakeInImage(document_, host_, loaded, path, false);
    return 0;
}

void indFileCommands::FileSave() {
    if (!host_.ClosePopups()) {
        return;
    }
    if (IsUntitled()) {
        SaveUnderChosenName();
    } else {
        SaveFile(GetFileName());
    }
}

// The text being edited is taken before the dialog, so a refused text asks for no name.
void indFileCommands::FileSaveAs() {
    if (host_.ClosePopups()) {
        SaveUnderChosenName();
    }
}

int indFileCommands::SaveUnderChosenName() {
    platform::FileDialogRequest request = DialogRequest(FilePart(GetFileName()));
    // Repeats until a new name is chosen, replacing is agreed to, or the dialog is cancelled.
    for (;;) {
        const std::optional<std::string> path = platform::Dialogs().ChooseSave(request);
        if (!path) {
            return 1;
        }
        // The replace question comes only for an existing name; a "No" answer loops back to the
        // dialog.
        if (!platform::NameExists(*path) || AgreesToReplace(*path)) {
            return SaveFile(*path);
        }
        // Not that file: the dialog comes back where the user was.
        request.folder = FolderPart(*path);
        request.fileName = FilePart(*path);
    }
}

int indFileCommands::SaveFile(const std::string& path) {
    if (!host_.ClosePopups()) {
        return 1;
    }
    // A save that does not happen leaves the document as it was, its modified flag included.
    cmcEeprom& image = document_.CurrentImage();
    // Finalising may change the image, so a copy is kept to restore on any failure below.
    cmcEeprom before;
    before.Assign(image);
    if (files_.FinaliseImage(image, FINALISE_GoingOut) != PACK_Ok) {
        image.Assign(before);
        ShowTextBlockBox(platform::Boxes(), table_, "GI_Mess_FileErr_NoRoom",
                         platform::BoxIcon::Error);
        return 1;
    }
    cmcTovFile file;
    BindFile(file, image);
    file.SetMapRev(clonefile::kMapRevision);
    file.SetComment(clonefile::CommentOf(image));
    const Busy busy(files_);
    if (file.Write(path, files_.GetAddressRanges(RANGE_Save)) != TOV_Ok) {
        // A failed write leaves the name, folder and modified flag as they were.
        image.Assign(before);
        return 1;
    }
    // The name and flag change only after the write succeeds; ClearModified then takes the
    // finalised image as the saved copy.
    TakeFolder(path);
    SetFileName(path);
    ClearModified();
    return 0;
}

void indFileCommands::OpenRecentFile(int n) {
    // An empty name means there is no entry at that position, and nothing happens.
    const std::string path = settings_.recentFiles.GetDisplayName(n, "");
    if (!path.empty()) {
        LoadFile(path);
    }
}
