#pragma once
// Custom frequency plan (CUSTOM_FREQUENCY_PLAN, used with FreqPlanCode 3):
// edits the 69-byte record in LoRaWANSettings in place; sends nothing.

#include <QDialog>
#include <QList>
#include <QSet>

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
    // The window's title, in the language shown; messages name the custom
    // plan it edits by it.
    static QString title();
    ~RegionSettingsWindow() override;

    // The settings the dialog writes once accepted.
    static QList<int> settingIds() { return {Param::CUSTOM_FREQUENCY_PLAN}; }
    // The fields of the plan the user changed (typed or picked, even as they were).
    QList<ParamField> changedFields() const;
    // What the dialog cannot show of the plan the images hold (a data rate
    // outside DR0 to DR6) and nobody set since: `shownBy` is what records
    // the dialog's changed fields as the user's.
    static QList<UnreadableBytes> valuesNotShown(const QObject *shownBy);

public slots:
    // Writes the fields into the record and accepts the dialog.
    void SaveSettings();

private:
    Ui::RegionSettingsWindow *ui;
    // The seventeen frequency fields in record order (offset 4 * i).
    QList<QLineEdit *> m_freqFields;
    // The fields the user changed: frequencies by their place, the data
    // rate after them.
    QSet<int> m_edited;
};
