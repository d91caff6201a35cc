#pragma once
// Base of the device pages that have a designer form. It owns the form
// object, sets it up, turns a language change into the form's retranslateUi
// plus the page's own retranslate(), and runs the page's setting bindings.
//
// Adding a page:
// 1. Draw the form (MyPage.ui, top object name "MyPage") beside the class.
// 2. Derive `class MyPage : public FormPage<Ui::MyPage>` (forward-declare
//    Ui::MyPage in the header, include "ui_MyPage.h" in the .cpp).
// 3. In the constructor: initializeComboBoxes(this) when the form uses the
//    shared lists, fill the page's own lists, then declare the fields with
//    `bindings` (settingbindings.h): each widget by parameter id, never by
//    offset. Bind only ids of the page's device types (a test checks it).
// 4. fillCurrentDevSettings()/collectNewDevSettings(): call the FormPage
//    versions (they run the bindings) and add what bindings cannot express.
// 5. updateState, setFirmwareVersion, changeAppMod as the device needs;
//    setFirmwareVersion must make the form match the level both ways.
// 6. Register the family once, at the end of MyPage.cpp (pageregistry.h).
// 7. Texts in code go in retranslate() (call FormPage::retranslate() first);
//    put the page's Russian texts in its catalogue under resources/translations.
// 8. Prove it with tests/fixtures/pageroundtrip.h and an end-to-end run
//    against the simulated device.

#include <QEvent>

#include "DevicesInterface.h"
#include "settingbindings.h"

template <class Form>
class FormPage : public DevicesInterface
{
public:
    ~FormPage() override { m_dispose(ui); }

    // Fill and collect run every binding; pages extend them.
    void fillCurrentDevSettings() override { bindings.fill(); }
    void collectNewDevSettings() override { bindings.collect(); }

    const SettingBindings &settingBindings() const override { return bindings; }

    // Sets the form's texts and the shared lists' texts again.
    virtual void retranslate()
    {
        m_retranslateForm(ui, this);
        retranslateComboBoxes(this);
    }

protected:
    FormPage()
        : DevicesInterface(nullptr), ui(new Form), m_dispose([](Form *form) { delete form; }),
          m_retranslateForm([](Form *form, QWidget *page) { form->retranslateUi(page); })
    {
        ui->setupUi(this);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        DevicesInterface::changeEvent(event);
    }

    Form *const ui;
    SettingBindings bindings;

private:
    // Made where the form's class is complete (the page's constructor), so
    // page headers need only declare it.
    void (*const m_dispose)(Form *);
    void (*const m_retranslateForm)(Form *, QWidget *);
};
