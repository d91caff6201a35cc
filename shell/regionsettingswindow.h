#pragma once
// Custom frequency plan (CUSTOM_FREQUENCY_PLAN, used with FreqPlanCode 3):
// edits the 69-byte record in LoRaWANSettings in place; sends nothing.

#include <QDialog>
#include <QList>
#include <QStringList>

#include "parameterids.h"
#include "settingbindings.h"

class QLineEdit;

namespace Ui {
class RegionSettingsWindow;
}

class RegionSettingsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RegionSettingsWindow(QWidget *parent = nullptr);
    ~RegionSettingsWindow() override;

    // The settings the dialog writes once accepted.
    static QList<int> settingIds() { return {Param::CUSTOM_FREQUENCY_PLAN}; }
    // The fields of the plan the user changed from what the dialog showed.
    QList<ParamField> changedFields() const;

public slots:
    // Writes the fields into the record and accepts the dialog.
    void SaveSettings();

private:
    Ui::RegionSettingsWindow *ui;
    // The seventeen frequency fields in record order (offset 4 * i).
    QList<QLineEdit *> m_freqFields;
    // What the fields and the data rate list showed when the dialog opened.
    QStringList m_shown;
    int m_shownRate = -1;
};
