#include "app/SettingsDialog.h"

#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/RegularFile.h"
#include "ui/MessageDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QFont dialogFont(int pixelSize)
{
    return Look::font(Look::Face::Sans, pixelSize);
}

// A raised bevel: light edges above and left, dark ones below and right, the texture showing
// through inside.
QFrame *bevel(const QString &name, const QRect &geometry, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

WholeSpinBox::WholeSpinBox(QWidget *parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        // The arrows' enabled state follows the value.
        update();
        emit textChanged(text);
    });
}

void WholeSpinBox::setMinimum(int minimum)
{
    m_minimum = minimum;
    update();
}

int WholeSpinBox::value() const
{
    bool ok = false;
    const double number = QLocale().toDouble(text(), &ok);
    if (!ok || !std::isfinite(number))
        return m_minimum;
    return int(std::clamp(std::floor(number), double(INT_MIN), double(INT_MAX)));
}

void WholeSpinBox::setValue(int value)
{
    setText(QString::number(value));
}

void WholeSpinBox::setText(const QString &text)
{
    // Set directly, not typed: the validator does not judge what the program itself writes.
    lineEdit()->setText(text);
}

QValidator::State WholeSpinBox::validate(QString &input, int &) const
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    bool seenPoint = false;
    for (qsizetype i = 0; i < input.size();) {
        const QStringView rest = QStringView(input).mid(i);
        if (isAsciiDigit(input.at(i))) {
            ++i;
        } else if (i == 0 && (rest.startsWith(minus) || rest.startsWith(plus))) {
            i += rest.startsWith(minus) ? minus.size() : plus.size();
        } else if (i == 0 && (input.at(0) == QLatin1Char('-') || input.at(0) == QLatin1Char('+'))) {
            ++i;
        } else if (!seenPoint && rest.startsWith(point)) {
            seenPoint = true;
            i += point.size();
        } else {
            return QValidator::Invalid;
        }
    }
    bool ok = false;
    const double number = locale.toDouble(input, &ok);
    if (!ok)
        return QValidator::Intermediate; // empty, a lone sign, a trailing separator
    if (std::floor(number) > double(INT_MAX))
        return QValidator::Invalid;
    return QValidator::Acceptable;
}

void WholeSpinBox::stepBy(int steps)
{
    const qint64 next = std::clamp<qint64>(qint64(value()) + steps, m_minimum, INT_MAX);
    setValue(int(next));
    selectAll();
}

QAbstractSpinBox::StepEnabled WholeSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled steps = StepNone;
    const int current = value();
    if (current < INT_MAX)
        steps |= StepUpEnabled;
    if (current > m_minimum)
        steps |= StepDownEnabled;
    return steps;
}

SettingsDialog::SettingsDialog(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Konfig"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    // The bevels first, so that the controls lie above them.
    m_priceFrame = bevel(QStringLiteral("Bevel1"), QRect(8, 8, 177, 72), this);
    m_showWinningsFrame = bevel(QStringLiteral("Bevel2"), QRect(8, 88, 177, 34), this);

    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("Label1"));
    m_priceLabel->setFont(dialogFont(16));
    m_priceLabel->setGeometry(18, 13, 157, 22);

    m_priceEdit = new WholeSpinBox(this);
    m_priceEdit->setObjectName(QStringLiteral("SpinEdit1"));
    m_priceEdit->setFont(dialogFont(19));
    m_priceEdit->setGeometry(18, 39, 157, 33);
    m_priceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_priceEdit, &WholeSpinBox::textChanged, this, &SettingsDialog::refuseNegativePrice);

    m_showWinningsLabel = new QLabel(this);
    m_showWinningsLabel->setObjectName(QStringLiteral("Label2"));
    m_showWinningsLabel->setFont(dialogFont(13));
    m_showWinningsLabel->setGeometry(18, 94, 130, 22);

    m_showWinningsCheck = new QCheckBox(this);
    m_showWinningsCheck->setObjectName(QStringLiteral("cbPokaz"));
    m_showWinningsCheck->setGeometry(152, 94, 24, 22);
    // The labels beside the two controls are what a screen reader says for them.
    m_priceLabel->setBuddy(m_priceEdit);
    m_showWinningsLabel->setBuddy(m_showWinningsCheck);

    m_okButton = new GradientButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OK"));
    m_okButton->setGeometry(10, 131, 82, 30);
    m_okButton->setDefault(true);
    m_cancelButton = new GradientButton(QString(), this);
    m_cancelButton->setObjectName(QStringLiteral("NOK"));
    m_cancelButton->setGeometry(101, 131, 82, 30);
    connect(m_okButton, &QPushButton::clicked, this, &SettingsDialog::saveAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &SettingsDialog::cancel);

    setTabOrder(m_priceEdit, m_showWinningsCheck);
    setTabOrder(m_showWinningsCheck, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    setWindowTitle(Texts::at(Texts::ConfigurationTitle));
    m_priceLabel->setText(Texts::at(Texts::BetPrice));
    m_showWinningsLabel->setText(Texts::at(Texts::ShowWinnings));
    m_cancelButton->setText(Texts::at(Texts::Cancel));
    m_priceEdit->setMinimum(0);
    styleButtons(this, Qt::black, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Settings));
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    // A window restored by the system is no new showing of the dialog: what the user typed stays.
    if (!event->spontaneous()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // The frame, title bar included, is what sits in the middle.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        showStoredValues();
    }
    TexturedDialog::showEvent(event);
}

void SettingsDialog::showStoredValues()
{
    m_priceEdit->setText(priceFieldText(settings().KosztZakladu, QLocale()));
    m_showWinningsCheck->setChecked(settings().PokazPomoc);
    m_priceEdit->setFocus(Qt::OtherFocusReason);
    m_priceEdit->selectAll();
}

void SettingsDialog::refuseNegativePrice()
{
    // A negative price makes no sense; "-0" counts as negative, or the file would get "-0.00".
    bool ok = false;
    const double number = QLocale().toDouble(m_priceEdit->text(), &ok);
    if (ok && std::signbit(number))
        m_priceEdit->setValue(0);
}

void SettingsDialog::saveAndClose()
{
    Settings &s = settings();
    const Result<double> price = applyPriceField(m_priceEdit->text(), QLocale(), s.KosztZakladu);
    if (!price) {
        showMessage(price.error(), Message::OkOnly);
        return;
    }
    s.KosztZakladu = price.value();
    s.PokazPomoc = m_showWinningsCheck->isChecked();
    // A FIFO or a device in the file's place would hold the save, and the whole program with it,
    // until someone read from it: refused at once, as a failed save.
    const QString path = settingsFilePath();
    const Status writable = RegularFile::checkWritable(path);
    const Status saved = writable ? SaveSettings()
                                  : Status::failure(QStringLiteral("Unable to write to %1 (%2)")
                                                        .arg(QFileInfo(path).fileName(), writable.error()));
    if (!saved) {
        // The new values stay in memory; the user may try again or cancel.
        showMessage(saved.error(), Message::OkOnly);
        return;
    }
    accept();
}

void SettingsDialog::cancel()
{
    reject();
}
