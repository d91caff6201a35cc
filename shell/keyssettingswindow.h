#pragma once
// LoRaWAN identity and keys to be written to the device (MODIFIED_APPEUI,
// MODIFIED_APPKEY, MODIFIED_NWKSKEY, MODIFIED_APPSKEY, MODIFIED_DEVADDR):
// edits them in place at the start of DeviceSettings; sends nothing.

#include <QDialog>
#include <QList>
#include <QSet>

#include "settingbindings.h"

class QLineEdit;

namespace Ui {
class KeysSettingsWindow;
}

class KeysSettingsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit KeysSettingsWindow(QWidget *parent = nullptr);
    ~KeysSettingsWindow() override;

    // The settings the dialog writes once accepted.
    static QList<int> settingIds();
    // The caption the dialog shows beside the field of key `id`.
    static QString caption(int id);
    // The fields whose text the user changed (typed, even as it was).
    QList<ParamField> changedFields() const;

public slots:
    // Checks all five fields first and stores them only when every one is
    // valid, then accepts; otherwise reports each bad field and stores nothing.
    void SaveSettings();
    void Cancel();
    // Shows one error text in a modal box. Virtual so tests can answer it.
    virtual void ErrorMessage(const QString &text);

private:
    void fillFields();
    QList<QLineEdit *> fields() const;

    Ui::KeysSettingsWindow *ui;
    // The fields the user changed, by their place in settingIds().
    QSet<int> m_edited;
};
