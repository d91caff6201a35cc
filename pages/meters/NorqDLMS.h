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

public:
    explicit NorqDLMS(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void setEchoModPassword();

private:
    void updateIcons();
    void fillPassword();
    void collectPassword();
};
