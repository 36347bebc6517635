/*
 * NullProgram implements every shell interface in one object. The interface accessors return the
 * object itself, the other accessors return its own members, and the commands do nothing. A single
 * image serves as both the current and the default image, so a change made through either one
 * shows in both. Settings aborts the process. Construction sizes the image to the layout's full
 * size and leaves the clipboard, choice lists and clone identity at their defaults.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "radio/host/indShell.h"
#include "radio/image/ImageLayout.h"
#include "radio/image/cmcEeprom.h"
#include "radio/memmap/cmcFCache.h"
#include "radio/records/datClipCh.h"

// The program around the dispatcher for the tools that need none (the sheet benchmarks, the
// settings' codec probe): a document image of the model type, the channel clipboard and the
// choice lists; every command does nothing, and there are no settings (no menu runs).
class NullProgram : public indShell,
                    public indDocument,
                    public indCommands,
                    public indMenuCommands,
                    public indHelp {
public:
    explicit NullProgram(ModelType model = MT_Pmr) : model_(model) {
        // The image is sized to the full layout so that any address of the layout can be read.
        image.Resize(layout::kImageSize);
    }
    // Each interface accessor returns this same object.
    indDocument& Document() override { return *this; }
    indCommands& Commands() override { return *this; }
    indMenuCommands& MenuCommands() override { return *this; }
    indHelp& Help() override { return *this; }
    cmcFCache& ChoiceLists() override { return choices; }
    cmcEeprom& CurrentImage() override { return image; }
    // This is the same image as CurrentImage, so the default follows every edit.
    cmcEeprom& DefaultImage() override { return image; }
    datClipCh& ChannelClipboard() override { return clipboard; }
    ModelType CurrentModelType() override { return model_; }
    void RestartWarningCheck() override {}
    void UpdateModified() override {}
    void PackImage() override {}
    void RunChannelListEdit(cmcCellCapsule&, datCh&, int, int, const BankSpan&) override {}
    void OpenSheet(const std::string&, bool) override {}
    void ChooseModel(ModelType) override {}
    // There are no settings, so a caller that reaches this ends the process.
    indEnviron& Settings() override { std::abort(); }
    void FileNew() override {}
    void FileOpen() override {}
    void FileSave() override {}
    void FileSaveAs() override {}
    void OpenRecentFile(int) override {}
    void CloseMainWindow() override {}
    void CloneRead() override {}
    void CloneWrite() override {}
    void CloneInfo() override {}
    void SelectComPort() override {}
    void Print(int) override {}
    // No sheet is printable.
    bool CurrentSheetPrintable() override { return false; }
    void SetFontSize(int) override {}
    void ToggleToolBar() override {}
    const CloneIdentityBlock& CloneInformation() override { return cloneInformation; }
    void ShowHelpContents() override {}
    void ShowContextHelp(const cmcCellObj&) override {}

    cmcEeprom image;
    datClipCh clipboard;
    cmcFCache choices;
    // Value-initialized, so every field of the identity block starts at zero.
    CloneIdentityBlock cloneInformation{};

private:
    ModelType model_;
};
