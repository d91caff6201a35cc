#pragma once
// Common body of the device pages whose settings editors are not built yet:
// the page names its device family and says that its settings cannot be
// edited here. Its operations leave every stored value untouched, so applying
// or saving settings with such a page current sends back what was read.

#include <QString>

#include "DevicesInterface.h"
#include "retranslatable.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class StandInPage : public Retranslatable<DevicesInterface>
{
    Q_OBJECT

public:
    // family: untranslated name of the device family (context "StandInPage").
    StandInPage(const char *family, EDeviceType type, QWidget *parent = nullptr);

    EDeviceType deviceType() const { return type; }

    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override {}
    void updateState(int) override {}
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

protected:
    void retranslate() override;

    QVBoxLayout *pageLayout;

private:
    const char *family;
    EDeviceType type;
    QLabel *titleLabel;
    QLabel *noticeLabel;
};

// Stand-in of the pages that also show the device's text output and edit the
// order of the 1-Wire sensors (hub, monitoring module, 1-Wire cable).
// Defines the constructor of a stand-in page class; family is the untranslated
// name of the device family, marked with QT_TRANSLATE_NOOP("StandInPage", ...).
#define STAND_IN_PAGE_TYPED(Class, family)                                              \
    Class::Class(EDeviceType type, DevicesInterface *parent) : StandInPage(family, type, parent) {}
#define STAND_IN_PAGE(Class, code, family)                                              \
    Class::Class(DevicesInterface *parent) : StandInPage(family, code, parent) {}

class LogStandInPage : public StandInPage
{
    Q_OBJECT

public:
    LogStandInPage(const char *family, EDeviceType type, const QString &logBoxName,
                   QWidget *parent = nullptr);

    // Appends device text to the log box; follows it while autoscroll is on.
    void setLogs(QString text);
    bool autoscroll() const { return autoscrollEnabled; }

    void appendDeviceText(const QString &text) override { setLogs(text); }
    void clearDeviceText() override { clearOutput(); }

public slots:
    void clearOutput();

signals:
    void buttonEditOneWairePressed(int OneWireCounter);

protected:
    // Number of 1-Wire sensor rows the page shows.
    virtual int oneWireSensorCount() const { return 10; }
    void retranslate() override;

private slots:
    void setAtoscroll(int position);

private:
    QPlainTextEdit *logBox;
    QPushButton *orderButton;
    bool autoscrollEnabled = true;
};
