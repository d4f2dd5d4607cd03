/*
 * Lets the player set the least and greatest count of each tip through paired sliders and edits,
 * and keeps the two in step. The constructor builds, registers, lays out and connects the
 * controls. A slider move runs its slot, and trackBarChanged then pushes the partner if needed and
 * rewrites both edits. Typing goes the other way and moves one slider with its signals blocked, so
 * neither path sets off the other. readRanges takes its numbers from the edits, trackBarRanges
 * from the sliders, and showRanges sets both.
 */
#include "systems/RangePanel.h"

#include "ui/Look.h"
#include "core/Limits.h"
#include "core/Texts.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

// The callback runs while the panel is still being built, so it must be callable and must not rely
// on the panel's layout or connections.
RangePanel::RangePanel(const Register &addToGroup, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Bevel1"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    // The selector needs the object name set above: QLabel is a QFrame too, so a plain QFrame rule
    // would draw the border around the labels as well.
    setStyleSheet(
        QStringLiteral("QFrame#Bevel1 { border: 2px groove rgb(150, 138, 104); border-radius: 3px; }"));
    m_heading = Look::heading(Texts::at(Texts::RangeHeading), this);
    m_heading->setObjectName(QStringLiteral("lRozsah"));
    addToGroup(m_heading, Part::Heading);

    const QString lo = Texts::at(Texts::RangeMinHint), hi = Texts::at(Texts::RangeMaxHint);
    m_min1Bar = makeTrackBar("tb1min", lo + QStringLiteral(" 1"), addToGroup);
    m_min0Bar = makeTrackBar("tbXmin", lo + QStringLiteral(" 0"), addToGroup);
    m_min2Bar = makeTrackBar("tb2min", lo + QStringLiteral(" 2"), addToGroup);
    m_max1Bar = makeTrackBar("tb1max", hi + QStringLiteral(" 1"), addToGroup);
    m_max0Bar = makeTrackBar("tbXmax", hi + QStringLiteral(" 0"), addToGroup);
    m_max2Bar = makeTrackBar("tb2max", hi + QStringLiteral(" 2"), addToGroup);
    m_min1Edit = makeEdit("e1min", addToGroup);
    m_min0Edit = makeEdit("eXmin", addToGroup);
    m_min2Edit = makeEdit("e2min", addToGroup);
    m_max1Edit = makeEdit("e1max", addToGroup);
    m_max0Edit = makeEdit("eXmax", addToGroup);
    m_max2Edit = makeEdit("e2max", addToGroup);
    // What a screen reader says for each bound: its bar and its box carry the same name.
    const struct
    {
        QWidget *bar, *edit;
        const char *name;
    } bounds[] = {{m_min1Bar, m_min1Edit, "Nejmenší počet jedniček"}, {m_min0Bar, m_min0Edit, "Nejmenší počet nul"},
                  {m_min2Bar, m_min2Edit, "Nejmenší počet dvojek"},   {m_max1Bar, m_max1Edit, "Největší počet jedniček"},
                  {m_max0Bar, m_max0Edit, "Největší počet nul"},      {m_max2Bar, m_max2Edit, "Největší počet dvojek"}};
    for (const auto &bound : bounds) {
        // The names hold accented letters, so they are decoded as UTF-8; QLatin1String, used for
        // the object names, would garble them.
        bound.bar->setAccessibleName(QString::fromUtf8(bound.name));
        bound.edit->setAccessibleName(QString::fromUtf8(bound.name));
    }
    auto rangeLabel = [&addToGroup](const char *name, const char *text) {
        auto *label = new QLabel(QLatin1String(text));
        label->setObjectName(QLatin1String(name));
        label->setFont(Look::boldFont(12));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(70);
        Look::keepReadableWhenDisabled(label);
        addToGroup(label, Part::Label);
        return label;
    };
    m_label1 = rangeLabel("lRange1", "<= 1 <=");
    m_label0 = rangeLabel("lRange0", "<= 0 <=");
    m_label2 = rangeLabel("lRange2", "<= 2 <=");

    // The sliders, edits and range labels are made without a parent. Adding them to this layout
    // makes them children of the panel, which then deletes them.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_heading, 0, 0, 1, 5, Qt::AlignHCenter);
    QSlider *mins[] = {m_min1Bar, m_min0Bar, m_min2Bar};
    QSlider *maxs[] = {m_max1Bar, m_max0Bar, m_max2Bar};
    QLineEdit *minEdits[] = {m_min1Edit, m_min0Edit, m_min2Edit};
    QLineEdit *maxEdits[] = {m_max1Edit, m_max0Edit, m_max2Edit};
    QLabel *labels[] = {m_label1, m_label0, m_label2};
    // The five arrays list the tips in the same order, 1, 0, 2, so one index picks the controls of
    // one tip. Row 0 is the heading's, hence row + 1.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(mins[row], row + 1, 0);
        grid->addWidget(minEdits[row], row + 1, 1);
        grid->addWidget(labels[row], row + 1, 2);
        grid->addWidget(maxEdits[row], row + 1, 3);
        grid->addWidget(maxs[row], row + 1, 4);
    }
    // Connected only now because each slot uses two sliders and two edits, which must all exist by
    // then.
    connect(m_min1Bar, &QSlider::valueChanged, this, &RangePanel::onesMinMoved);
    connect(m_min0Bar, &QSlider::valueChanged, this, &RangePanel::drawsMinMoved);
    connect(m_min2Bar, &QSlider::valueChanged, this, &RangePanel::twosMinMoved);
    connect(m_max1Bar, &QSlider::valueChanged, this, &RangePanel::onesMaxMoved);
    connect(m_max0Bar, &QSlider::valueChanged, this, &RangePanel::drawsMaxMoved);
    connect(m_max2Bar, &QSlider::valueChanged, this, &RangePanel::twosMaxMoved);
    // A typed value moves its own track bar, so that the positions a system file keeps are the
    // ranges the player typed and a Start read. The partner stays where it is: what the player
    // typed into the other edit is not changed behind his back.
    const std::pair<QLineEdit *, QSlider *> typed[] = {{m_min1Edit, m_min1Bar}, {m_min0Edit, m_min0Bar},
                                                       {m_min2Edit, m_min2Bar}, {m_max1Edit, m_max1Bar},
                                                       {m_max0Edit, m_max0Bar}, {m_max2Edit, m_max2Bar}};
    // textEdited fires for typing but not for setText, so the texts written by trackBarChanged and
    // showRanges do not come back through here.
    for (const auto &[edit, bar] : typed)
        connect(edit, &QLineEdit::textEdited, bar, [bar](const QString &text) {
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            // Text that is no number in range leaves the slider at its last position: clearing an
            // edit that shows 5 keeps the slider at 5.
            if (!ok || value < 0 || value > Limits::Matches)
                return;
            // Unblocked, the move would run the slider's slot, which could push the partner and
            // would rewrite both edits in the middle of typing.
            const QSignalBlocker block(bar);
            bar->setValue(value);
        });
}

QSlider *RangePanel::makeTrackBar(const char *name, const QString &hint, const Register &addToGroup)
{
    auto *bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, Limits::Matches);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setToolTip(hint);
    bar->setMinimumWidth(120);
    addToGroup(bar, Part::Input);
    return bar;
}

QLineEdit *RangePanel::makeEdit(const char *name, const Register &addToGroup)
{
    // The text matches the 0 a new slider stands at, so both agree before any signal has been
    // sent.
    auto *edit = new QLineEdit(QStringLiteral("0"));
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(34);
    edit->setAlignment(Qt::AlignCenter);
    // Only whole numbers from 0 to 13 can be typed.
    edit->setValidator(new QIntValidator(0, Limits::Matches, edit));
    edit->setFont(Look::boldFont(12));
    // Designed disabled; the window enables its input group once it is made.
    edit->setEnabled(false);
    addToGroup(edit, Part::Input);
    return edit;
}

bool RangePanel::readRanges(TipRanges *ranges) const
{
    auto value = [](const QLineEdit *edit, int *out) {
        bool ok = false;
        const int v = edit->text().trimmed().toInt(&ok);
        // Checked again despite the validator, which lets an edit be left empty while typing and
        // does not restrain setText.
        if (!ok || v < 0 || v > Limits::Matches)
            return false;
        *out = v;
        return true;
    };
    // Collected in a local first, so a bad sixth edit cannot leave the caller with five new
    // values. A minimum above its maximum is not refused here.
    TipRanges r;
    if (!value(m_min1Edit, &r.min1) || !value(m_max1Edit, &r.max1) || !value(m_min0Edit, &r.min0) ||
        !value(m_max0Edit, &r.max0) || !value(m_min2Edit, &r.min2) || !value(m_max2Edit, &r.max2))
        return false;
    *ranges = r;
    return true;
}

// Cannot fail, unlike readRanges: with an edit cleared from 4, this still gives 4 while readRanges
// returns false.
TipRanges RangePanel::trackBarRanges() const
{
    TipRanges r;
    r.min1 = m_min1Bar->value();
    r.min0 = m_min0Bar->value();
    r.min2 = m_min2Bar->value();
    r.max1 = m_max1Bar->value();
    r.max0 = m_max0Bar->value();
    r.max2 = m_max2Bar->value();
    return r;
}

void RangePanel::showRanges(const TipRanges &ranges)
{
    // Moved from here, the track bars do not reconcile minimum and maximum: a file is shown as
    // stored, and a later Start simply finds no column when a minimum lies above its maximum.
    const std::pair<QSlider *, int> positions[] = {{m_min1Bar, ranges.min1}, {m_max1Bar, ranges.max1},
                                                   {m_min0Bar, ranges.min0}, {m_max0Bar, ranges.max0},
                                                   {m_min2Bar, ranges.min2}, {m_max2Bar, ranges.max2}};
    for (const auto &[bar, value] : positions) {
        // With signals on, a stored 7 to 4 would be lost: setting the maximum to 4 would drag the
        // minimum down from 7 to 4.
        const QSignalBlocker block(bar);
        bar->setValue(value);
    }
    // The blocked slots did not update the edits. The text is read back from the slider, which
    // clamps to its range, so a stored 20 shows as 13.
    m_min1Edit->setText(QString::number(m_min1Bar->value()));
    m_min0Edit->setText(QString::number(m_min0Bar->value()));
    m_min2Edit->setText(QString::number(m_min2Bar->value()));
    m_max1Edit->setText(QString::number(m_max1Bar->value()));
    m_max0Edit->setText(QString::number(m_max0Bar->value()));
    m_max2Edit->setText(QString::number(m_max2Bar->value()));
}

void RangePanel::trackBarChanged(QSlider *moved, QSlider *partner, bool movedIsMin, QLineEdit *minEdit,
                                  QLineEdit *maxEdit)
{
    const int value = moved->value();
    // With a maximum of 5, moving the minimum to 8 lifts the maximum to 8; with a minimum of 3,
    // moving the maximum to 2 lowers the minimum to 2.
    if (movedIsMin ? partner->value() < value : partner->value() > value) {
        // Moving the partner from here must not run its own handler.
        const QSignalBlocker block(partner);
        partner->setValue(value);
    }
    const QSlider *minBar = movedIsMin ? moved : partner;
    const QSlider *maxBar = movedIsMin ? partner : moved;
    // Both edits are rewritten even if the partner stayed put, which also replaces an empty or
    // half-typed text.
    minEdit->setText(QString::number(minBar->value()));
    maxEdit->setText(QString::number(maxBar->value()));
}

void RangePanel::onesMinMoved()
{
    trackBarChanged(m_min1Bar, m_max1Bar, true, m_min1Edit, m_max1Edit);
}
void RangePanel::drawsMinMoved()
{
    trackBarChanged(m_min0Bar, m_max0Bar, true, m_min0Edit, m_max0Edit);
}
void RangePanel::twosMinMoved()
{
    trackBarChanged(m_min2Bar, m_max2Bar, true, m_min2Edit, m_max2Edit);
}
void RangePanel::onesMaxMoved()
{
    // For a maximum the sliders swap places and the flag is false, but the edits still go minimum
    // first.
    trackBarChanged(m_max1Bar, m_min1Bar, false, m_min1Edit, m_max1Edit);
}
void RangePanel::drawsMaxMoved()
{
    trackBarChanged(m_max0Bar, m_min0Bar, false, m_min0Edit, m_max0Edit);
}
void RangePanel::twosMaxMoved()
{
    trackBarChanged(m_max2Bar, m_min2Bar, false, m_min2Edit, m_max2Edit);
}
