#pragma once

#include <QDoubleValidator>

// The ECG test wave's frequency: 0.1 to 100 with at most one decimal place, typed with the
// field's number locale's decimal point or with ".". Values outside the range stay
// intermediate, so they never finish an edit.
class EcgFrequencyValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    EcgFrequencyValidator(const QLocale& locale, QObject* parent);

    State validate(QString& input, int& pos) const override;

    // The text as a frequency, read with the locale's decimal point or "."; false when it is
    // none.
    bool read(const QString& text, double* value) const;

private:
    // The text with "." as the locale's decimal point.
    QString localised(const QString& text) const;
};
