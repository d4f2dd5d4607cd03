#pragma once

#include "print/PageDescription.h"
#include "print/PrintGeometry.h"

#include <memory>
#include <vector>

class SystemTable;

// The three print jobs (tickets, the listing, the test page) as page descriptions.
namespace Print {

inline constexpr int ColumnsPerBlank = 8;
inline constexpr int BlanksPerPage = 9;

// The selected columns of every data column of the table, in table order: the n-th selected column
// stands on blank (n - 1) / 8 + 1 at place (n - 1) % 8 + 1. Taken once per job, so a job prints
// the selection as it was when it started.
using Selection = std::shared_ptr<const std::vector<int>>;
Selection selectedColumns(const SystemTable &table);

int blankCount(int selectedCount);
int listingPageCount(int blanks);

// The pressed state of the three toggles of the tickets tab. "Sance" is marked when its toggle is
// not pressed, the other two when theirs is.
struct ExtraToggles
{
    bool system = false;
    bool mimoradna = false;
    bool sance = false;
};

// Everything a ticket mark needs: the device scale, where the ticket lies and its geometry.
struct TicketSetup
{
    DeviceScale scale;
    TicketLayout layout;
    TicketGeometry geometry;
};

// One blank: its extra boxes, the marks of its columns and, when it holds any column, its number.
// A blank beyond the selection gets its extra boxes only.
Page ticketPage(const SystemTable &table, const std::vector<int> &selected, const TicketSetup &setup,
                const ExtraToggles &toggles, int blank);
// Blanks first .. last (descending when first > last), one page each. The table must outlive the job.
// Each job is named for what it prints (jobName below); the caller adds the system's file.
PrintJob ticketJob(const SystemTable &table, Selection selected, const TicketSetup &setup,
                   const ExtraToggles &toggles, int first, int last);

// Every box of a ticket, the three extra boxes and the number 9999: one page.
Page testPage(const TicketSetup &setup);
PrintJob testJob(const TicketSetup &setup);

// The listing: nine blanks to a page in three rows of three, each a small table headed
// "Blankiet N", within margins given in whole millimetres of the measured printable page.
struct ListingSetup
{
    DeviceScale scale;
    int leftMm = 0;
    int topMm = 0;
};
inline constexpr int ListingHeaderMm = 15;

Page listingPage(const SystemTable &table, const std::vector<int> &selected, const ListingSetup &setup,
                 int page);
PrintJob listingJob(const SystemTable &table, Selection selected, const ListingSetup &setup, int first,
                    int last);

// The name a job carries in the print queue (and cups-pdf in its file names): the program, what it
// prints and the system's file name without its folder, "Losar 1 0 2 – Tisk tiketů – sobota.stp";
// the test page and a system that belongs to no file name no file. Control characters become
// blanks, and the name is cut at a character to fit the queue's 255 bytes.
enum class JobKind { Tickets, Listing, Test };
inline constexpr int JobNameMaxBytes = 255;
QString jobName(JobKind kind, const QString &systemFile = QString());

} // namespace Print
