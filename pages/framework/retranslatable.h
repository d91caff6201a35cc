#pragma once
// The one language-change hook. A widget that builds texts in code derives
// from Retranslatable<ItsBase> and overrides retranslate(); the hook runs on
// every language change, after which the base class handles the event as usual.

#include <QEvent>

template <class Base>
class Retranslatable : public Base
{
public:
    using Base::Base;

protected:
    // Sets every text the widget made itself again, in the current language.
    virtual void retranslate() {}

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        Base::changeEvent(event);
    }
};
