#pragma once
// The window of a long read (a grid reading a large result to its end): how many rows
// came so far, and Esc or "Interromper" to stop; the rows read stay. Its owner makes it
// only once a read has lasted kEspera ms, so short reads never flash it.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;

class TQorReadProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TQorReadProgress(QWidget *owner = nullptr);

    // Rows read so far: shows or updates the window (at most every kIntervalo ms) and
    // lets it hear Esc.
    void Step(int rows);
    bool Stopped() const { return m_stopped; }

    // How long a read runs before the window appears, and how often it repaints.
    static constexpr int kEspera = 400;
    static constexpr int kIntervalo = 100;

public slots:
    void reject() override; // Esc or the button: stop reading

private:
    QLabel *m_label;
    QElapsedTimer m_shown;
    bool m_stopped = false;
};
