/*
 * Turns the columns selected in a system table into page descriptions in printer device units:
 * ticket blanks with marks, a plain text listing and a test page. A selection is taken first and
 * passed to the ticket or listing job, which pairs a page count with a callable that builds the
 * page for an index. The page functions depend only on their arguments, so pages can be built in
 * whatever order they are asked for. Blanks and pages count from 1, while the index given to a
 * job's callable counts from 0.
 */
#include "print/PrintJobs.h"

#include "core/Texts.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QFileInfo>

#include <utility>

namespace Print {

Selection selectedColumns(const SystemTable &table)
{
    // Filled here through a non-const pointer and returned as pointer to const, so whoever holds
    // the selection shares one list that can no longer be changed through it.
    auto columns = std::make_shared<std::vector<int>>();
    // Every data column of the table, up to the capacity: a generated system can hold one column
    // more than the generation limit, and that one prints too.
    const int count = table.dataColumnCount();
    // Only a size hint: the flags read below decide what goes in.
    columns->reserve(std::size_t(table.selectedCount()));
    for (int c = 1; c <= count; ++c)
        if (table.flag(c))
            columns->push_back(c);
    return columns;
}

int blankCount(int selectedCount)
{
    // Rounds up without adding to the count first, so a count near the int limit cannot overflow:
    // 8 columns give 7 / 8 + 1 = 1 blank, 9 give 8 / 8 + 1 = 2.
    return selectedCount <= 0 ? 0 : (selectedCount - 1) / ColumnsPerBlank + 1;
}

int listingPageCount(int blanks)
{
    return blanks <= 0 ? 0 : (blanks - 1) / BlanksPerPage + 1;
}

namespace {

void markExtra(Page &page, const TicketSetup &s, ExtraBox box)
{
    page.addRect(markRect(s.scale, s.layout, s.geometry, extraBox(box)));
}

void markBox(Page &page, const TicketSetup &s, int p, int m, int t)
{
    page.addRect(markRect(s.scale, s.layout, s.geometry, tipBox(s.geometry, p, m, t)));
}

void blankNumber(Page &page, const TicketSetup &s, int number)
{
    // An upright ticket has its number unturned; otherwise the text is turned by 90 degrees along
    // with the ticket.
    page.addText({numberPoint(s.scale, s.layout, s.geometry), QString::number(number), TextFont::BlankNumber,
                  s.layout.upright != 0 ? 0 : 90});
}

} // namespace

Page ticketPage(const SystemTable &table, const std::vector<int> &selected, const TicketSetup &setup,
                const ExtraToggles &toggles, int blank)
{
    Page page;
    if (toggles.system)
        markExtra(page, setup, ExtraBox::System);
    if (toggles.mimoradna)
        markExtra(page, setup, ExtraBox::Mimoradna);
    if (!toggles.sance)
        markExtra(page, setup, ExtraBox::Sance);

    // For a blank below 1 this wraps as unsigned arithmetic, which is harmless because the next
    // test returns before the value is used as an index.
    const std::size_t start = std::size_t(blank - 1) * ColumnsPerBlank;
    if (blank < 1 || start >= selected.size())
        return page;
    const TicketGeometry &g = setup.geometry;
    // The last blank may be partly filled: with 20 columns selected, blank 3 starts at 16, fills
    // places 1 to 4 and stops at place 5, where 16 + 4 is no longer below 20.
    for (int p = 1; p <= g.positions() && start + std::size_t(p - 1) < selected.size(); ++p) {
        const int column = selected[start + std::size_t(p - 1)];
        for (int m = 1; m <= g.matches; ++m) {
            const std::uint8_t code = table.cellCode(column, m);
            // A match fixed to several tips gets a mark in each of them.
            for (int t : {Cells::Digit1, Cells::Digit0, Cells::Digit2})
                if (Cells::containsDigit(code, t))
                    markBox(page, setup, p, m, t);
        }
    }
    blankNumber(page, setup, blank);
    return page;
}

PrintJob ticketJob(const SystemTable &table, Selection selected, const TicketSetup &setup,
                   const ExtraToggles &toggles, int first, int last)
{
    auto blanks = std::make_shared<std::vector<int>>(pageRange(first, last));
    return {int(blanks->size()),
            [&table, selected = std::move(selected), setup, toggles, blanks](int index) {
                // The index is a position in the range, not a blank number. The selection is fixed
                // when the job is made, but the tips are read from the table only when the page is
                // built.
                return ticketPage(table, *selected, setup, toggles, (*blanks)[std::size_t(index)]);
            },
            jobName(JobKind::Tickets)};
}

Page testPage(const TicketSetup &setup)
{
    Page page;
    markExtra(page, setup, ExtraBox::Mimoradna);
    markExtra(page, setup, ExtraBox::Sance);
    markExtra(page, setup, ExtraBox::System);
    const TicketGeometry &g = setup.geometry;
    // With the default geometry this gives 8 x 13 x 3 = 312 marks besides the extra boxes.
    for (int p = 1; p <= g.positions(); ++p)
        for (int m = 1; m <= g.matches; ++m)
            for (int t = 0; t < 3; ++t)
                markBox(page, setup, p, m, t);
    blankNumber(page, setup, 9999);
    return page;
}

PrintJob testJob(const TicketSetup &setup)
{
    return {1, [setup](int) { return testPage(setup); }, jobName(JobKind::Test)};
}

Page listingPage(const SystemTable &table, const std::vector<int> &selected, const ListingSetup &setup,
                 int page)
{
    Page out;
    const DeviceScale &sc = setup.scale;
    const auto write = [&](int xMm, int yMm, QString text) {
        if (!text.isEmpty())
            out.addText({QPoint(sc.MmToDevX(xMm), sc.MmToDevY(yMm)), std::move(text), TextFont::Listing, 0});
    };
    const int l = setup.leftMm;
    const int t = setup.topMm;
    const int w = sc.measure.widthMm;
    const int h = sc.measure.heightMm;
    // Whole millimetres and truncating divisions throughout; margins too large for the page make
    // the sizes small or negative and the text overlaps, which is the user's to see and change.
    const int bw = (w - 2 * l) / 3;
    // On a 210 x 297 mm area with margins of 10, a block is 190 / 3 = 63 wide and 262 / 3 = 87
    // high, which gives cells of 7 and lines of 6.
    const int bh = (h - 2 * t - ListingHeaderMm) / 3;
    // Nine cells across: the match number, then the eight columns of a blank.
    const int cw = bw / 9;
    const int lh = bh / 14;
    const int selectedCount = int(selected.size());
    const int blanks = blankCount(selectedCount);

    write(l, t, QStringLiteral("Strona ") + QString::number(page));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row by row: page 2, r = 1, c = 2 gives 9 + 3 + 2 + 1 = 15. The page must be at least
            // 1, or the column index below turns negative.
            const qint64 n = qint64(page - 1) * BlanksPerPage + r * 3 + c + 1;
            if (n > blanks)
                continue;
            const int bx = l + c * bw;
            const int by = t + ListingHeaderMm + r * bh;
            write(bx, by, QStringLiteral("Blankiet ") + QString::number(n));
            for (int m = 1; m <= Limits::Matches; ++m) {
                const int y = by + m * lh;
                write(bx, y, QString::number(m) + QLatin1Char(')'));
                for (int k = 1; k <= ColumnsPerBlank; ++k) {
                    // Position in the selection counted from 1: blank 15, k = 3 gives 14 x 8 + 3 =
                    // 115, element 114.
                    const qint64 i = (n - 1) * ColumnsPerBlank + k;
                    if (i <= selectedCount)
                        write(bx + k * cw, y, table.cellText(selected[std::size_t(i - 1)], m));
                }
            }
        }
    }
    return out;
}

PrintJob listingJob(const SystemTable &table, Selection selected, const ListingSetup &setup, int first,
                    int last)
{
    auto pages = std::make_shared<std::vector<int>>(pageRange(first, last));
    return {int(pages->size()),
            [&table, selected = std::move(selected), setup, pages](int index) {
                return listingPage(table, *selected, setup, (*pages)[std::size_t(index)]);
            },
            jobName(JobKind::Listing)};
}

QString jobName(JobKind kind, const QString &systemFile)
{
    QString name = QStringLiteral("Losar 1 0 2");
    name += QStringLiteral(" – ");
    switch (kind) {
    case JobKind::Tickets:
        name += Texts::at(Texts::Caption); // "Tisk tiketů"
        break;
    case JobKind::Listing:
        name += Texts::at(Texts::PrintListingHint); // "Tisk systému"
        break;
    case JobKind::Test:
        name += Texts::at(Texts::AskTest); // "Test správného nastavení tiskárny"
        break;
    }
    // Empty for an empty path, so a job named without a system file gets no trailing dash.
    const QString file = QFileInfo(systemFile).fileName();
    if (kind != JobKind::Test && !file.isEmpty())
        name += QStringLiteral(" – ") + file;
    // A queue lists the name on one line; a tab, a line end or an escape in a file name must not
    // reach a terminal that shows it.
    for (QChar &ch : name)
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            ch = QLatin1Char(' ');
    // Whole characters only, a surrogate pair kept together, within the byte limit.
    while (name.toUtf8().size() > JobNameMaxBytes) {
        // Cuts from the end, so the file name is shortened first. If the unit removed was the low
        // half of a pair, the high half left behind goes as well.
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

} // namespace Print
