#pragma once
// Base of the device pages. It owns the designer form, sets it up, turns a
// language change into the form's retranslateUi plus the page's own
// retranslate(), runs the page's setting bindings and follows the firmware
// level.
//
// Adding a page:
// 1. Draw the form (MyPage.ui, top object name "MyPage") beside the class.
// 2. Derive `class MyPage : public FormPage<Ui::MyPage>` (forward-declare
//    Ui::MyPage in the header, include "ui_MyPage.h" in the .cpp) and pass
//    the device type to the base: `MyPage(EDeviceType type) : FormPage(type)`.
//    The type is then the page's `deviceType` property and deviceType().
// 3. In the constructor: initializeComboBoxes(this) when the form uses the
//    shared lists, fill the page's own lists (translatedlist.h, pagelists.h),
//    then declare every field once in `bindings` (settingbindings.h): each
//    widget by parameter id, never by offset, with its conditions right
//    after it (forTypes, imageOnly/imageOnlyUnless, shownOnly, fromLevel/belowLevel,
//    filledOnlyWhenWritten, withheldBelow with the page's levelNote,
//    shownByRule). Hosted editors of the kit
//    (inputs, scenarios, polling blocks, 1-Wire limits, Modbus rows) are
//    bindings too: bindings.editor(m_inputs). An editor the page binds by
//    its own load and store tells the values it cannot show
//    (reportsValuesNotShown, NotShownFields). A box that turns a feature on
//    names the fields the feature needs (setsUp), so they go out as shown
//    once the user ticks it. Bind only ids of the page's device types, or
//    mark the binding imageOnly (a test checks it).
// 4. fillCurrentDevSettings()/collectNewDevSettings(): the FormPage versions
//    run the bindings; override them only to add what bindings cannot say
//    (enabling widgets after a fill, a warning shown after collect), and
//    call the FormPage version first. A page that refuses settings of its
//    own says why in ownSettingsProblem(); settingsProblem() names first
//    the fields that cannot go out as shown.
// 5. updateState(firmwareLevel) shows the states. setFirmwareVersion: the
//    FormPage version gives the level to the bindings, which makes the form
//    match the level both ways, and disables the widgets of bindings that
//    level does not write (fromLevel/belowLevel); a page that overrides it
//    calls it first.
//    A page whose newer settings level 0 lacks gives the bindings
//    FirmwareSteps::generation or FirmwareSteps::of (firmwaresteps.h).
//    changeAppMod: override only when the page differs in Advanced mode.
// 6. Buttons connect to a handler of their own (one per command).
// 7. Register the family once, at the end of MyPage.cpp (pageregistry.h).
// 8. Texts in code go in retranslate() (call FormPage::retranslate() first);
//    put the page's Russian texts in its catalogue under resources/translations.
// 9. Prove it with tests/fixtures/pageroundtrip.h (it walks every binding,
//    at every firmware level the bindings name) and an end-to-end run
//    against the simulated device.

#include <QEvent>

#include "DevicesInterface.h"
#include "fieldproblems.h"
#include "finishededit.h"
#include "settingbindings.h"
#include "useredits.h"

template <class Form>
class FormPage : public DevicesInterface
{
public:
    ~FormPage() override { m_dispose(ui); }

    // Fill and collect run every binding; pages extend them. A rule waiting
    // for the user to finish a field (finishededit.h) runs before collect,
    // and a fill leaves none waiting.
    void fillCurrentDevSettings() override
    {
        const UserEdits::ProgramChange program;
        bindings.fill();
        FinishedEdit::forgetUnder(this);
    }
    void collectNewDevSettings() override
    {
        FinishedEdit::finishUnder(this);
        bindings.collect();
    }
    // Apply and Export ask first: an edit still under way is finished here,
    // and what that changed on screen, or a number or text no field can
    // store, refuses them, so what goes out is what the user saw. Then the page's
    // own reasons.
    QString settingsProblem() final
    {
        FinishedEdit::finishUnder(this);
        const QString fields = FieldProblems::describe(FinishedEdit::takeUnshownUnder(this),
                                                       bindings.numbersNotStored(), bindings.textsNotStored());
        return fields.isEmpty() ? ownSettingsProblem() : fields;
    }
    void setFirmwareVersion(int firmwareLevel) override { bindings.setFirmwareLevel(firmwareLevel); }
    void showListsAgain() override { bindings.showListsAgain(); }
    void changeAppMod(QString) override {}

    const SettingBindings &settingBindings() const override { return bindings; }

    // Sets the form's texts and the shared lists' texts again.
    virtual void retranslate()
    {
        m_retranslateForm(ui, this);
        retranslateComboBoxes(this);
    }

protected:
    explicit FormPage(EDeviceType type = DEV_NONE)
        : DevicesInterface(nullptr, type), ui(new Form), m_dispose([](Form *form) { delete form; }),
          m_retranslateForm([](Form *form, QWidget *page) { form->retranslateUi(page); })
    {
        ui->setupUi(this);
        bindings.setDeviceType(type);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        DevicesInterface::changeEvent(event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::LanguageChange)
            return DevicesInterface::event(event);
        // Texts in another language are no edit, whatever lists they
        // rebuild, in the page or in the widgets the event goes on to.
        const UserEdits::ProgramChange program;
        return DevicesInterface::event(event);
    }

    // Why the page's own editors cannot go out (see settingsProblem in
    // DevicesInterface.h); empty when they can.
    virtual QString ownSettingsProblem() { return QString(); }

    Form *const ui;
    SettingBindings bindings;

private:
    // Made where the form's class is complete (the page's constructor), so
    // page headers need only declare it.
    void (*const m_dispose)(Form *);
    void (*const m_retranslateForm)(Form *, QWidget *);
};
