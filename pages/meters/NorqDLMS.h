#pragma once
// Page of the interface module that reads an electricity meter over DLMS
// (code 188): which meter data the module collects and how often, and the
// meter connection it holds (address, password, meters on the line), shown
// but never edited here.

#include <QString>

#include "formpage.h"

namespace Ui {
class NorqDLMS;
}

class NorqDLMS : public FormPage<Ui::NorqDLMS>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit NorqDLMS(DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    int deviceTypeCode() const { return DEV_DLMS; }

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void setEchoModPassword();

private:
    void updateIcons();
    void fillPassword();
    void collectPassword();

    // The password as fill showed it, to tell an untouched one.
    QString shownPassword;
};
