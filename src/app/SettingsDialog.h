#pragma once

#include "ui/Look.h"

#include <QAbstractSpinBox>

class QCheckBox;
class QFrame;
class QLabel;

// A spin edit for whole numbers whose text is the truth, as in the classic spin edit: the field may
// be empty or hold a half-typed sign, and whoever reads it converts the text itself. Keys let
// through only what could become a number (digits, a leading sign, one decimal separator, since a
// price that is no whole number of hellers is shown with its fraction); the arrows step the whole
// value between the lower limit and INT_MAX.
class WholeSpinBox : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit WholeSpinBox(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    void setMinimum(int minimum);

    // The text as a whole number, rounded down; a text that is no number counts as the lower limit.
    int value() const;
    void setValue(int value);
    void setText(const QString &text);

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

signals:
    // After every change of the text, typed or set.
    void textChanged(const QString &text);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_minimum = 0;
};

// The configuration dialog: the bet price in hellers and whether the winnings window opens at start.
// Its texture is also the background of several later windows.
class SettingsDialog : public TexturedDialog
{
    Q_OBJECT

public:
    // Client area of the dialog, in pixels.
    static constexpr int ClientWidth = 193;
    static constexpr int ClientHeight = 171;

    explicit SettingsDialog(QWidget *parent = nullptr);

    QFrame *m_priceFrame = nullptr;        // frames the price
    QFrame *m_showWinningsFrame = nullptr; // frames the check box
    QLabel *m_priceLabel = nullptr;
    WholeSpinBox *m_priceEdit = nullptr;
    QLabel *m_showWinningsLabel = nullptr;
    QCheckBox *m_showWinningsCheck = nullptr;
    GradientButton *m_okButton = nullptr;
    GradientButton *m_cancelButton = nullptr;

    // Each showing starts from the stored values, so nothing cancelled is ever shown again.
    void showStoredValues();
    void refuseNegativePrice();
    void saveAndClose();
    void cancel();

protected:
    void showEvent(QShowEvent *event) override;
};
