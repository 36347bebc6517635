/*
 * One process-wide rule, read on each call, decides which bytes lead.
 */
#include "platform/LeadByte.h"

namespace platform {

namespace {
LeadByteRule currentRule = LeadByteRule::None;
}

void SetLeadByteRule(LeadByteRule rule) {
    currentRule = rule;
}

bool IsLeadByte(unsigned char byte) {
    if (currentRule == LeadByteRule::ShiftJis) {
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    }
    return false;
}

std::size_t CharLength(std::string_view text, std::size_t i) {
    // A lead byte in the last position counts as 1, so a scan never steps past the end.
    return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace platform
