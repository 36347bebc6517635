/*
 * Lists, for one memory map row, each named choice list its editor may open, paired with the
 * answer id under which that list's choice comes back. A visitor over the row's editor variant
 * gives one result per converter kind, and the rest give an empty vector. The key-assignment entry
 * mirrors the answers that CellKeyFunction checks, so it must change whenever that converter opens
 * a different list.
 */
#include "radio/memmap/RowLists.h"

#include "radio/image/ModelType.h"

namespace {

// One overload per converter: a converter added to the vocabulary without its lists here does
// not compile.
struct ListsOfEditor {
    std::vector<RowList> operator()(std::monostate) const { return {}; }
    std::vector<RowList> operator()(const ListEntryParams&) const { return {}; }
    // The normal list and, when set, the LMR variant are both listed, because the converter picks
    // one of them by the model's flags at run time.
    std::vector<RowList> operator()(const ChoiceParams& p) const {
        std::vector<RowList> lists{{p.list, p.answer}};
        if (p.lmrList) {
            lists.push_back({p.lmrList, p.answer});
        }
        return lists;
    }
    std::vector<RowList> operator()(const TypedChoiceParams& p) const {
        return {{p.list, p.answer}};
    }
    std::vector<RowList> operator()(const ListNumberParams& p) const {
        // Each of the two lists keeps its own answer id, so their answers can be told apart.
        return {{p.firstList, p.firstAnswer}, {p.secondList, p.secondAnswer}};
    }
    // Fixed lists: the selection answers under Flex0 and the code list under Flex1.
    std::vector<RowList> operator()(const AbcCodeParams&) const {
        return {{kAbcSelectionList, Flex0}, {kAbcCodeList, Flex1}};
    }
    std::vector<RowList> operator()(const ScramCodeParams&) const {
        return {{kScramblerCodeList, Flex0}};
    }
    std::vector<RowList> operator()(const OptionLettersParams& p) const {
        return {{p.list, Flex0}};
    }
    // A key's function list depends on the model type, so every model type's list is included. The
    // port and high/low lists follow under FlexScrmPort and FlexKeyOpt, the answers that
    // CellKeyFunction tests.
    std::vector<RowList> operator()(const KeyAssignParams&) const {
        std::vector<RowList> lists;
        for (const ModelTypeFacts& model : kModelTypeTable) {
            lists.push_back({model.keyFunctionList, Flex0});
        }
        lists.push_back({kScramblerPortList, FlexScrmPort});
        lists.push_back({kKeyOptionList, FlexKeyOpt});
        return lists;
    }
    std::vector<RowList> operator()(const SubToneParams&) const { return {{kToneList, Flex0}}; }
    std::vector<RowList> operator()(const NumberParams&) const { return {}; }
    std::vector<RowList> operator()(const PaddedNumberParams&) const { return {}; }
    std::vector<RowList> operator()(const DecimalParams&) const { return {}; }
    std::vector<RowList> operator()(const TimerParams&) const { return {}; }
    std::vector<RowList> operator()(const MinSecParams&) const { return {}; }
    std::vector<RowList> operator()(const ScaledByteParams&) const { return {}; }
    std::vector<RowList> operator()(const FigureParams&) const { return {}; }
    std::vector<RowList> operator()(const NibbleCodeParams&) const { return {}; }
    std::vector<RowList> operator()(const HexDigitParams&) const { return {}; }
    std::vector<RowList> operator()(const BitFieldParams&) const { return {}; }
    std::vector<RowList> operator()(const FrequencyParams&) const { return {}; }
    std::vector<RowList> operator()(const PackedCodeParams&) const { return {}; }
    std::vector<RowList> operator()(const FiveToneParams&) const { return {}; }
    std::vector<RowList> operator()(const DigitsParams&) const { return {}; }
    std::vector<RowList> operator()(const TextParams&) const { return {}; }
    std::vector<RowList> operator()(const DisplayTextParams&) const { return {}; }
    std::vector<RowList> operator()(const UserCharacterParams&) const { return {}; }
    std::vector<RowList> operator()(const CommandParams&) const { return {}; }
    std::vector<RowList> operator()(const memmap::LabelParams&) const { return {}; }
    std::vector<RowList> operator()(const memmap::MenuEntryParams&) const { return {}; }
    std::vector<RowList> operator()(const memmap::IdentityTextParams&) const { return {}; }
    std::vector<RowList> operator()(const memmap::MarkSumParams&) const { return {}; }
};

}  // namespace

// Returns a new vector on each call; a row with no editor (monostate) yields no lists.
std::vector<RowList> ListsOfRow(const ItemRow& row) {
    return std::visit(ListsOfEditor{}, row.editor);
}
