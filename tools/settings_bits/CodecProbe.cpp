#include "tools/settings_bits/CodecProbe.h"

#include "common/cmcGTex.h"
#include "platform/MessageBox.h"
#include "radio/cells/cmcCellCapsule.h"
#include "radio/host/PopupHost.h"
#include "radio/image/ImageLayout.h"
#include "radio/records/datVaskAdr.h"
#include "tools/null_program/NullProgram.h"

namespace {

// Every box is a refusal, and the fatal end throws: a codec that asks for a box or a text
// leaves the probe.
class RefusingBoxes final : public platform::MessageBoxes {
public:
    platform::BoxAnswer Show(const std::string& text, const std::string&, platform::BoxIcon,
                             platform::BoxButtons) override {
        throw platform::FatalError(text);
    }
    [[noreturn]] void FatalEnd(const std::string& text, const std::string&) override {
        throw platform::FatalError(text);
    }
};

// Values enough to move every bit a codec of a setting keeps.
constexpr int kProbeValues = 256;

// Address -> the bits that writing values at the index changed, from a fill of all clear and
// one of all set.
std::map<int, uint8_t> WrittenBits(const memmap::FieldCodec& codec, int index,
                                   platform::MessageBoxes& boxes) {
    std::map<int, uint8_t> written;
    for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        // The settings' codecs work on the image alone.
        NullProgram program(MT_Lmr);
        cmcEeprom& image = program.image;
        cmcGTex texts;
        cmcCellCapsule capsule;
        const ItemServices services{
            program, program,         program, program, PopupHost::Unavailable(),
            texts,   program.choices, nullptr, boxes};
        datCh record(&image);
        datVaskAdr vask(&image);
        ItemContext context{{capsule, services},
                            image,
                            record,
                            vask,
                            kCategoryNone,
                            kItemNone,
                            index,
                            RK_None,
                            MT_Lmr,
                            ModelFlags{},
                            ChannelFlags{},
                            false,
                            BankSpan{},
                            false,
                            0,
                            0,
                            nullptr};
        for (int value = 0; value < kProbeValues; ++value) {
            image.Fill(fill);
            codec.write(context, value);
            const uint8_t* bytes = image.GetData();
            for (int a = 0; a < layout::kImageSize; ++a) {
                if (const auto changed = static_cast<uint8_t>(bytes[a] ^ fill)) {
                    written[a] |= changed;
                }
            }
        }
    }
    return written;
}

}  // namespace

std::optional<std::map<int, uint8_t>> ProbeCodecBits(const memmap::FieldCodec& codec) {
    std::map<int, uint8_t> fixed;
    if (!codec.write) {
        return fixed;
    }
    RefusingBoxes boxes;
    platform::InstallBoxes(&boxes);
    try {
        const std::map<int, uint8_t> first = WrittenBits(codec, 0, boxes);
        const std::map<int, uint8_t> second = WrittenBits(codec, 1, boxes);
        for (const auto& [address, mask] : first) {
            if (const auto other = second.find(address); other != second.end()) {
                fixed[address] = mask & other->second;
            }
        }
    } catch (const platform::FatalError&) {
        platform::InstallBoxes(nullptr);
        return std::nullopt;
    }
    platform::InstallBoxes(nullptr);
    return fixed;
}
