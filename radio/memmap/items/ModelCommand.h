#pragma once

#include "radio/cells/CellCodes.h"
#include "radio/host/indCommands.h"
#include "radio/image/ModelType.h"
#include "radio/memmap/ItemRow.h"

// Enter asks before it changes the model type and starts from that type's initial image.
inline void ChooseModel(ItemContext& context, int model) {
    context.services.commands.ChooseModel(static_cast<ModelType>(model));
}

// The Model menu's entry of each model type.
inline constexpr PerModelType<int> kModelMenuItems = EachModelType<int>(
    {CL_Model_Lmr, CL_Model_Pmr, CL_Model_VaskPmr, CL_Model_MdcLmr, CL_Model_MdcPmr});

// The model type's entry of the Model menu; the menu shows the entry of the type in force
// checked.
constexpr ItemRow ModelCommand(ModelType model) {
    return memmap::MenuEntry(kModelMenuItems[model], {ChooseModel, model})
        .CheckedWhile(memmap::ModelIs(model));
}
