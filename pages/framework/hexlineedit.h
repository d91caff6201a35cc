#pragma once
// One-line editor for a byte string typed as hexadecimal digits, shown as
// upper-case pairs separated by single blanks ("A BC DE" for five digits).

#include <QByteArray>
#include <QLineEdit>

class HexLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HexLineEdit(QWidget *parent = nullptr);

    // Limits the editor to n bytes (3n - 1 characters); 0 means no limit.
    void setMaxByteLength(int n);
    int maxByteLength() const { return m_maxByteLength; }
    // Bytes the text holds; an unpaired leading digit counts as one.
    int currentLength() const { return m_currentLength; }
    QByteArray data() const;

    // The grouped text form of a byte string, as the editor shows it.
    static QString toHexText(const QByteArray &bytes);

public slots:
    void checkHexField();

signals:
    void bytesChanged();

private:
    int m_currentLength = 0;
    int m_maxByteLength = 0;
};
