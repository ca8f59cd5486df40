// Scale figures: how many readings per second the weight parser converts, and how long it
// takes from the last byte of a reading written on a pseudo-terminal to the live weight
// shown (median and 99th percentile over 1,000 readings), on a weighing screen's port (to
// the live weight handed over, and to the weight field painted, as the truck screen shows
// it) and on the configuration screen's continuous test. Needs socat.

#include "../tests/common/SerialTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "ScalePort.h"
#include "SettingsKey.h"
#include "UAdmConfigBalanca.h"
#include "UQorMsg.h"
#include "WeightParser.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// The truck screen's live weight field, telling when a paint of it has ended.
class PaintedEdit : public TQorNumericEdit
{
public:
    using TQorNumericEdit::TQorNumericEdit;
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        TQorNumericEdit::paintEvent(e);
        if (painted)
            painted();
    }
};

struct Figures
{
    double median = 0;
    double p99 = 0;
    double max = 0;
    int missed = 0;
};

Figures summarise(std::vector<double> v, int missed)
{
    Figures f;
    f.missed = missed;
    if (v.empty())
        return f;
    std::sort(v.begin(), v.end());
    f.median = v[v.size() / 2];
    f.p99 = v[std::min(v.size() - 1, size_t(v.size() * 99 / 100))];
    f.max = v.back();
    return f;
}

void parseRate(const char *name, const QString &mascara, int decimais, const QString &modelo,
               const QList<QString> &leituras, int n)
{
    QElapsedTimer t;
    t.start();
    int ok = 0;
    for (int i = 0; i < n; ++i) {
        Currency peso;
        ok += fConvertePeso(peso, leituras.at(i % leituras.size()), mascara, false, decimais, modelo);
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    std::printf("  %-34s %10.0f readings/s  (%d of %d converted, %.3f s)\n", name, n / s, ok, n, s);
}

QByteArray reading(int i)
{
    return "D" + QByteArray::number(1000 + i % 900000).rightJustified(6, '0');
}

// Writes each reading but its end, then the end, and waits until `shown` reports it.
Figures latency(qortest::SocatPair &pty, const std::function<void(std::function<void()>)> &onShown, int count)
{
    std::vector<double> ms;
    int missed = 0;
    QElapsedTimer clock;
    qint64 t0 = 0;
    QEventLoop loop;
    bool seen = false;
    onShown([&] {
        if (t0 == 0)
            return;
        ms.push_back(double(clock.nsecsElapsed() - t0) / 1e6);
        seen = true;
        loop.quit();
    });
    clock.start();
    for (int i = 0; i < count; ++i) {
        seen = false;
        t0 = 0;
        pty.write(reading(i));
        // let the head of the reading through first, as a real line delivers it
        QEventLoop settle;
        QTimer::singleShot(2, &settle, &QEventLoop::quit);
        settle.exec();
        t0 = clock.nsecsElapsed();
        pty.write("\r");
        if (!seen) {
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
            guard.start(1000);
            loop.exec();
        }
        if (!seen)
            ++missed;
    }
    return summarise(ms, missed);
}

void print(const char *name, const Figures &f, int count)
{
    std::printf("  %-34s median %.3f ms, p99 %.3f ms, max %.3f ms (%d readings, %d missed)  goal p99 < 5 ms: %s\n",
                name, f.median, f.p99, f.max, count, f.missed, f.p99 < 5.0 && f.missed == 0 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qortest::TempConfig config; // the bench never touches this computer's scale settings
    qorSetMessagePresenter([](const QorMessageRequest &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return QorAnswer::Ok;
    });

    std::printf("Weight parser\n");
    QList<QString> el06, modelo1, garbage, semMascara;
    for (int i = 0; i < 1000; ++i) {
        el06 << QString::fromLatin1(reading(i));
        modelo1 << QStringLiteral("PL: %1,%2 T: 0003,1").arg(i % 10000, 4, 10, QChar(u'0')).arg(i % 10);
        garbage << QStringLiteral("#@!%1kg").arg(i);
        semMascara << QStringLiteral("PB %1,%2 kg").arg(i).arg(i % 10);
    }
    parseRate("mask D000000, EL06", QStringLiteral("D000000"), 3, QStringLiteral("EL06"), el06, 2000000);
    parseRate("mask PL:00000,0 T:*******", QStringLiteral("PL:00000,0 T:*******"), 1, QString(), modelo1, 2000000);
    parseRate("garbage (fails)", QStringLiteral("D000000"), 3, QString(), garbage, 2000000);
    // a blank mask makes the parser read the settings on every call
    parseRate("blank mask (settings read per call)", QString(), 0, QString(), semMascara, 20000);

    qortest::SocatPair pty;
    if (!pty.ok()) {
        std::printf("socat pseudo-terminal pair not available: no latency figures\n");
        return 0;
    }
    scalesettings::setDevicePath(0, pty.a());
    {
        const auto key = scalesettings::openKey();
        key->writeString(QStringLiteral("PORT"), QStringLiteral("0-COM1"));
        key->writeString(QStringLiteral("MODELO"), QStringLiteral("EL06"));
        key->writeString(QStringLiteral("MASCARA"), QStringLiteral("D000000"));
        key->writeString(QStringLiteral("DECIMAIS"), QStringLiteral("3"));
        key->sync();
    }
    const int count = 1000;

    std::printf("Last byte on the pseudo-terminal to live weight shown\n");
    {
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        live.bindAtivar(&cbAtivar, true);
        if (!live.cpBalanca().isConnected()) {
            std::printf("  port did not open\n");
            return 1;
        }
        const Figures f = latency(pty, [&](std::function<void()> done) {
            QObject::connect(&live, &LiveWeight::vlPesoAtualChanged, &live, [done](Currency) { done(); });
        }, count);
        print("weighing screen (LiveWeight)", f, count);
    }
    {
        // the field as the truck screen builds it: read-only, large red whole digits
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        PaintedEdit campo(&screen);
        campo.setDecimalPlaces(3);
        campo.setDisplayFormat(QStringLiteral(",0.000"));
        campo.setAlignment(Qt::AlignRight);
        campo.setReadOnly(true);
        campo.setStyleSheet(QStringLiteral("QLineEdit { color: red; font-size: 26pt; font-weight: bold; }"));
        campo.setMinimumSize(300, 48);
        screen.resize(400, 120);
        screen.show();
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        QObject::connect(&live, &LiveWeight::vlPesoAtualChanged, &campo, [&campo](Currency p) { campo.setValue(p); });
        live.bindAtivar(&cbAtivar, true);
        if (!live.cpBalanca().isConnected()) {
            std::printf("  port did not open\n");
            return 1;
        }
        const Figures f = latency(pty, [&](std::function<void()> done) { campo.painted = done; }, count);
        print("weight field painted", f, count);
    }
    {
        TfAdmConfigBalanca form;
        form.show();
        form.cbAtivar->setChecked(true);
        if (!form.cpBalanca->isConnected()) {
            std::printf("  port did not open\n");
            return 1;
        }
        // connected after the screen's own handler, so it runs once the weight is shown
        const Figures f = latency(pty, [&](std::function<void()> done) {
            QObject::connect(form.cpBalanca, &ScalePort::received, &form, [done](const QString &text) {
                if (text.contains(u'\r'))
                    done();
            });
        }, count);
        print("configuration screen (continuous)", f, count);
    }
    return 0;
}
