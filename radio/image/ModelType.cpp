/*
 * Answers questions about model types from kModelTypeTable. FactsOf clamps any stored number, so a
 * number outside the table reads MT_Lmr's row. The group tests check IsModelType first, so such a
 * number is in no positive group but is in NotVask and NotMdc. ModelTypeFromImage reads the type
 * from the image's option bytes.
 */
#include "radio/image/ModelType.h"

#include "radio/image/ImageLayout.h"

const ModelTypeFacts& FactsOf(ModelType model) {
    return kModelTypeTable[ClampModelType(model)];
}

ModelType ModelTypeFromImage(const cmcEeprom& image) {
    if (!image.IsValidAddress(layout::kMdcByte)) {
        return MT_Lmr;
    }
    const uint8_t* bytes = image.GetData();
    bool pmr = (bytes[layout::kModelByte] & layout::kPmrMask) != 0;
    // The MDC bit is tested first: an image with both the MDC and the Vask bits is an MDC type. An
    // image with only the Vask bit is MT_VaskPmr whatever its PMR bit says.
    if ((bytes[layout::kMdcByte] & layout::kMdcFittedMask) != 0) {
        return pmr ? MT_MdcPmr : MT_MdcLmr;
    }
    if ((bytes[layout::kSignallingByte] & layout::kVaskFittedMask) != 0) {
        return MT_VaskPmr;
    }
    return pmr ? MT_Pmr : MT_Lmr;
}

// A number that names no model type is in no group.
bool IsLmrType(ModelType model) {
    return IsModelType(model) && !FactsOf(model).pmr;
}

bool IsPmrType(ModelType model) {
    return IsModelType(model) && FactsOf(model).pmr;
}

bool IsMdcType(ModelType model) {
    return IsModelType(model) && FactsOf(model).mdc;
}

namespace {

bool IsVaskType(ModelType model) {
    return IsModelType(model) && FactsOf(model).vask;
}

}  // namespace

bool InGroup(ModelType model, ModelGroup group) {
    switch (group) {
        case ModelGroup::Lmr:
            return IsLmrType(model);
        case ModelGroup::Pmr:
            return IsPmrType(model);
        case ModelGroup::Mdc:
            return IsMdcType(model);
        case ModelGroup::Vask:
            return IsVaskType(model);
        case ModelGroup::NotVask:
            return !IsVaskType(model);
        case ModelGroup::NotMdc:
            return !IsMdcType(model);
        default:
            // ModelGroup::All, and any other value, includes every model.
            return true;
    }
}

RecordKind ChannelKindOf(ModelType model) {
    return FactsOf(model).channelKind;
}

const char* ChannelSheetToken(ModelType model) {
    return FactsOf(model).sheetToken;
}

bool IsModelType(int stored) {
    return stored >= 0 && stored < static_cast<int>(kModelTypeCount);
}

ModelType ClampModelType(int stored) {
    return IsModelType(stored) ? static_cast<ModelType>(stored) : MT_Lmr;
}
