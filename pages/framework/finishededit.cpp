#include "finishededit.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include <utility>

#include "useredits.h"

namespace {

// Fields finishing an edit changed since the program last waited for the
// user; the screen has not been painted with them yet.
QList<QPointer<QWidget>> &unshown()
{
    static QList<QPointer<QWidget>> fields;
    return fields;
}

bool g_forgetQueued = false;

void noteUnshown(QWidget *field)
{
    if (!unshown().contains(field))
        unshown().append(field);
    if (g_forgetQueued)
        return;
    // Runs once the events under way are handled: the click whose focus
    // change finished the edit has reached its button by then.
    g_forgetQueued = true;
    QTimer::singleShot(0, [] {
        g_forgetQueued = false;
        unshown().clear();
    });
}

QString shownText(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(field))
        return box->text();
    return QString();
}

template <class Child>
QList<Child *> below(QWidget *root)
{
    QList<Child *> found = root->findChildren<Child *>();
    if (auto *itself = qobject_cast<Child *>(root))
        found.prepend(itself);
    return found;
}

// Lives as a child of its field, so a page finds the rules below it.
class Watcher : public QObject
{
    Q_OBJECT

public:
    Watcher(QWidget *field, std::function<void()> rule) : QObject(field), m_field(field), m_rule(std::move(rule)) {}

    QWidget *field() const { return m_field; }

    // A fill or a refill at a firmware level shows what the device holds;
    // only the user's change waits for its finish.
    void changed()
    {
        if (!UserEdits::programChanging())
            m_pending = true;
    }
    void forget() { m_pending = false; }

    void finish()
    {
        if (!m_pending)
            return;
        m_pending = false;
        // The rule may move any field watched beside this one.
        const QList<Watcher *> watched = m_field->window()->findChildren<Watcher *>();
        QList<QString> before;
        for (const Watcher *watcher : watched)
            before << shownText(watcher->field());
        m_rule();
        // What the rule set in its own field is no new edit.
        m_pending = false;
        for (int i = 0; i < watched.size(); ++i) {
            if (shownText(watched[i]->field()) != before[i])
                noteUnshown(watched[i]->field());
        }
    }

protected:
    // A line edit does not finish a text its validator does not accept (an
    // emptied field); leaving it finishes the user's edit all the same.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            finish();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                finish();
        }
        return false;
    }

private:
    QWidget *m_field;
    std::function<void()> m_rule;
    bool m_pending = false;
};

} // namespace

void FinishedEdit::watch(QSpinBox *box, std::function<void()> rule)
{
    auto *watcher = new Watcher(box, std::move(rule));
    QObject::connect(box, &QSpinBox::valueChanged, watcher, [watcher] { watcher->changed(); });
    QObject::connect(box, &QAbstractSpinBox::editingFinished, watcher, [watcher] { watcher->finish(); });
}

void FinishedEdit::watch(QLineEdit *edit, std::function<void()> rule)
{
    auto *watcher = new Watcher(edit, std::move(rule));
    QObject::connect(edit, &QLineEdit::textEdited, watcher, [watcher] { watcher->changed(); });
    QObject::connect(edit, &QLineEdit::editingFinished, watcher, [watcher] { watcher->finish(); });
    edit->installEventFilter(watcher);
}

void FinishedEdit::finishUnder(QWidget *root)
{
    // A spin box the user left with a text it cannot take ("-", nothing)
    // shows its value again, the one it gives. One the program cleared to
    // show no value is no edit under way.
    for (QAbstractSpinBox *box : below<QAbstractSpinBox>(root)) {
        const QLineEdit *typed = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (box->hasAcceptableInput() || !typed || !typed->isModified())
            continue;
        const QString before = box->text();
        box->interpretText();
        if (box->text() != before)
            noteUnshown(box);
    }
    const QList<Watcher *> watchers = root->findChildren<Watcher *>();
    for (Watcher *watcher : watchers)
        watcher->finish();
}

void FinishedEdit::forgetUnder(QWidget *root)
{
    const QList<Watcher *> watchers = root->findChildren<Watcher *>();
    for (Watcher *watcher : watchers)
        watcher->forget();
}

QList<QWidget *> FinishedEdit::takeUnshownUnder(QWidget *root)
{
    QList<QWidget *> taken;
    QList<QPointer<QWidget>> &fields = unshown();
    for (auto it = fields.begin(); it != fields.end();) {
        QWidget *field = *it;
        if (field && (field == root || root->isAncestorOf(field))) {
            taken << field;
            it = fields.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

#include "finishededit.moc"
