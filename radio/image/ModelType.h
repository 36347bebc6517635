#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "radio/image/RecordKind.h"
#include "radio/image/cmcEeprom.h"

// Model types of the radio. A new type is a value here and a row of kModelTypeTable (below);
// the build then names every list that still needs its value (radio/image/README.md).
enum ModelType : int {
    MT_Lmr = 0,
    MT_Pmr = 1,
    MT_VaskPmr = 2,
    MT_MdcLmr = 3,
    MT_MdcPmr = 4,
};

// What sets a model type apart, one row a type in the order of ModelType.
struct ModelTypeFacts {
    ModelType type;
    // Its short name ("Lmr"), for labels.
    const char* name;
    // The token in the names of the type's channel-bank sheets: the bank branch of the tree
    // and the bank checks name the same sheets by it.
    const char* sheetToken;
    // The record kind through which the type sees its channels.
    RecordKind channelKind;
    // The groups the image's rules and tables name: PMR (else LMR), Vask and MDC signalling.
    bool pmr;
    bool vask;
    bool mdc;
    // The model bits of the radio's identity block (byte 48) of a radio of this type.
    uint8_t identityBits;
    // The choice list of the functions its programmable keys can take.
    const char* keyFunctionList;
};

inline constexpr ModelTypeFacts kModelTypeTable[] = {
    {MT_Lmr, "Lmr", "LMR", RK_ChLmr, false, false, false, 0x00, "GI_Sheet_Sel_Keys_Conv_Lmr"},
    {MT_Pmr, "Pmr", "PMR", RK_ChPmr, true, false, false, 0x01, "GI_Sheet_Sel_Keys_Conv_Pmr"},
    {MT_VaskPmr, "VaskPmr", "PMRV", RK_ChVaskPmr, true, true, false, 0x09,
     "GI_Sheet_Sel_Keys_Conv_VaskPmr"},
    {MT_MdcLmr, "MdcLmr", "MDCL", RK_ChMdcLmr, false, false, true, 0x20,
     "GI_Sheet_Sel_Keys_Conv_MdcLmr"},
    {MT_MdcPmr, "MdcPmr", "PMRM", RK_ChMdcPmr, true, false, true, 0x21,
     "GI_Sheet_Sel_Keys_Conv_MdcPmr"},
};

inline constexpr std::size_t kModelTypeCount = std::size(kModelTypeTable);

consteval bool RowsInTypeOrder() {
    for (std::size_t i = 0; i < kModelTypeCount; ++i) {
        if (kModelTypeTable[i].type != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInTypeOrder(), "kModelTypeTable holds row t for model type t");

// A list with one value a model type, indexed by the type.
template <class T>
using PerModelType = std::array<T, kModelTypeCount>;

// Builds a PerModelType list from one value a type, in the order of ModelType; a list with a
// value too few or too many does not compile.
template <class T, std::size_t N>
consteval PerModelType<T> EachModelType(const T (&values)[N]) {
    static_assert(N == kModelTypeCount, "give one value for each model type of kModelTypeTable");
    PerModelType<T> list{};
    for (std::size_t i = 0; i < N; ++i) {
        list[i] = values[i];
    }
    return list;
}

consteval PerModelType<ModelType> AllModelTypes() {
    PerModelType<ModelType> types{};
    for (std::size_t i = 0; i < kModelTypeCount; ++i) {
        types[i] = kModelTypeTable[i].type;
    }
    return types;
}
// Every model type, in order: what a walk over all of them runs through.
inline constexpr PerModelType<ModelType> kAllModelTypes = AllModelTypes();

// The row of a model type; a stored value that is no model type counts as MT_Lmr.
const ModelTypeFacts& FactsOf(ModelType model);

// The model type an image asks for, from its option bytes. An image too small to hold them
// counts as MT_Lmr.
ModelType ModelTypeFromImage(const cmcEeprom& image);

// The groups the rules of the image name (the table's pmr, vask and mdc).
bool IsLmrType(ModelType model);
bool IsPmrType(ModelType model);
bool IsMdcType(ModelType model);
// Groups of model types that the image's rules and tables name.
enum class ModelGroup { All, Lmr, Pmr, Mdc, Vask, NotVask, NotMdc };
bool InGroup(ModelType model, ModelGroup group);
// The record kind through which the model type sees its channels.
RecordKind ChannelKindOf(ModelType model);
// The token in the names of the model type's channel-bank sheets.
const char* ChannelSheetToken(ModelType model);
// Whether a stored number names a model type.
bool IsModelType(int stored);
// A stored model type outside the table counts as MT_Lmr.
ModelType ClampModelType(int stored);
