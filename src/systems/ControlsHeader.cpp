#include "systems/ControlsHeader.h"

#include <algorithm>

namespace ControlsHeader {

SystemFileHeader shown(const SystemFileHeader &header)
{
    SystemFileHeader result = header;
    result.guaranteeIndex = std::clamp(header.guaranteeIndex, 0, GuaranteeItems - 1);
    const auto bar = [](int position) { return std::clamp(position, 0, TrackBarMax); };
    TipRanges &r = result.ranges;
    r.min1 = bar(r.min1);
    r.min0 = bar(r.min0);
    r.min2 = bar(r.min2);
    r.max1 = bar(r.max1);
    r.max0 = bar(r.max0);
    r.max2 = bar(r.max2);
    // The reserved byte says how the system was made; anything but the economical mark reads as
    // the plain greedy run, which is what files from before the mark hold there.
    result.method = header.method == SystemFile::MethodEconomical ? SystemFile::MethodEconomical
                                                                   : SystemFile::MethodGreedy;
    return result;
}

} // namespace ControlsHeader
