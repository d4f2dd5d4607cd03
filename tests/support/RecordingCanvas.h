#pragma once

#include "print/PageDescription.h"

#include <vector>

// A print canvas that keeps every call, so a test reads back the device rectangles and texts of
// each page as the printer would have received them. It can be told to refuse the job's start, as
// a printer that is off-line does.
class RecordingCanvas : public Print::PrintCanvas
{
public:
    Status begin() override;
    void newPage() override;
    Status end() override;
    void fillRect(const QRect &rect) override;
    void text(const Print::PageText &text) override;

    bool refuseBegin = false;
    int begins = 0;
    int ends = 0;
    // Calls that came outside a begun job (a fault of the caller).
    int strayCalls = 0;
    std::vector<Print::Page> pages;

private:
    bool m_open = false;
};
