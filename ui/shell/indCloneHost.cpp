/*
 * Every call is passed to the cuiMain given at construction, so the document, clone and file
 * command interfaces all act on that one window. Only three methods add logic of their own: two
 * turn dialog answers into yes or no, and one counts data errors. ShowBusy works on Qt's
 * application-wide override cursor instead.
 */
#include "ui/shell/indCloneHost.h"

#include <QApplication>

#include "ui/shell/cuiMain.h"

cmcEeprom& indCloneHost::CurrentImage() {
    return main_.CurrentImage();
}

const cmcEeprom& indCloneHost::DefaultImage() {
    return main_.DefaultImage();
}

ModelType indCloneHost::CurrentModelType() {
    return main_.CurrentModelType();
}

bool indCloneHost::IsMakerMode() {
    return main_.InMakerMode();
}

int indCloneHost::CheckImage(const cmcEeprom& image, bool full) {
    return main_.CheckImage(image, full);
}

bool indCloneHost::IsNewerData(const cmcEeprom& image) {
    return main_.IsNewerData(image);
}

void indCloneHost::DetectModel(cmcEeprom& image) {
    main_.DetectModel(image);
}

void indCloneHost::SetModified() {
    main_.SetModified();
}

void indCloneHost::ClearModified() {
    main_.ClearModified();
}

void indCloneHost::SetFileName(const std::string& name) {
    main_.SetFileName(name);
}

// Passes false to the window's question and proceeds on any answer but Cancel, so a Yes and a No
// both return true.
bool indCloneHost::ConfirmDiscard() {
    return main_.ConfirmDiscard(false) != platform::BoxAnswer::Cancel;
}

// Only an explicit Ok allows the write; Cancel and any other answer return false.
bool indCloneHost::ConfirmMakerWrite() {
    return main_.ConfirmMakerWrite() == platform::BoxAnswer::Ok;
}

bool indCloneHost::ClosePopups() {
    return main_.ClosePopups();
}

void indCloneHost::CloseSheet() {
    main_.CloseSheet();
}

// Only the error count is asked for, because warnings get nullptr. Starting at 0 means a check run
// that counts nothing reports no errors.
int indCloneHost::CountDataErrors() {
    int errors = 0;
    main_.RunWarningChecks(&errors, nullptr);
    return errors;
}

void indCloneHost::ShowCloneInformation(const CloneIdentityBlock& block) {
    main_.ShowCloneInformation(block);
}

int indCloneHost::ModelCode() {
    return main_.ModelCode();
}

int indCloneHost::SecondId() {
    return main_.SecondId();
}

bool indCloneHost::CheckFileHeader(int id1, int id2, int& code) {
    return main_.CheckFileHeader(id1, id2, code);
}

AddressRangeList indCloneHost::GetAddressRanges(int kind) {
    return main_.GetAddressRanges(kind);
}

ImagePackResult indCloneHost::FinaliseImage(cmcEeprom& image, int mode) {
    return main_.FinaliseImage(image, mode);
}

void indCloneHost::PackImage() {
    main_.PackImage();
}

void indCloneHost::UpdateTitle() {
    main_.UpdateTitle();
}

// Qt keeps override cursors on a stack, so each ShowBusy(true) needs exactly one matching
// ShowBusy(false), or the wait cursor stays.
void indCloneHost::ShowBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
