#include "UAdmBackup.h"

#include "QorDialogs.h"
#include "UQorDefBD.h"
#include "UQorRelogio.h"

#include <utility>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLayout>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void mostra(QWidget *pai, QorMessageRequest::Kind tipo, const QString &texto)
{
    QorMessageRequest r;
    r.kind = tipo;
    r.caption = tipo == QorMessageRequest::Warning ? QStringLiteral("Aviso")
                : tipo == QorMessageRequest::Error ? QStringLiteral("Erro")
                                                    : QStringLiteral("Informação");
    r.text = texto;
    r.parent = pai;
    qorShowMessage(r);
}

bool pergunta(QWidget *pai, const QString &texto)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Confirmation;
    r.caption = QStringLiteral("Confirmação");
    r.text = texto;
    r.parent = pai;
    return qorShowMessage(r) == QorAnswer::Yes;
}

// Waits while the screen keeps working.
void espera(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// gbak runs at low priority and creates every file readable by its owner only.
void preparaProcesso(QProcess &p, const QorComandoBkp &c)
{
    p.setProcessEnvironment(c.ambiente);
    p.setChildProcessModifier([] {
        ::umask(077);
        ::setpriority(PRIO_PROCESS, 0, 10);
    });
}

void somenteDono(const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString semAspas(QString t)
{
    return t.remove(u'"');
}

} // namespace

TfAdmBackup::TfAdmBackup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fAdmBackup"));
    setWindowTitle(QStringLiteral("Backup da base de dados"));
    setModal(true);

    auto botao = [this](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    bTogMod = botao(QStringLiteral("bTogMod"), QStringLiteral("Alterna modo de backup"));
    bFazerBkp = botao(QStringLiteral("bFazerBkp"), QStringLiteral("Fazer backup"));
    bBackup = botao(QStringLiteral("bBackup"), QStringLiteral("Fazer backup"));
    bTesteBkp = botao(QStringLiteral("bTesteBkp"), QStringLiteral("Testar backup"));
    bSalvarHist = botao(QStringLiteral("bSalvarHist"), QStringLiteral("Salvar histórico"));
    connect(bTogMod, &QPushButton::clicked, this, &TfAdmBackup::bTogModClick);
    connect(bFazerBkp, &QPushButton::clicked, this, &TfAdmBackup::bFazerBkpClick);
    connect(bBackup, &QPushButton::clicked, this, &TfAdmBackup::bBackupClick);
    connect(bTesteBkp, &QPushButton::clicked, this, &TfAdmBackup::bTesteBkpClick);
    connect(bSalvarHist, &QPushButton::clicked, this, &TfAdmBackup::bSalvarHistClick);

    pnStatus = new QLabel(this);
    pnStatus->setObjectName(QStringLiteral("pnStatus"));
    pnStatus->setFrameShape(QFrame::Panel);
    pnStatus->setFrameShadow(QFrame::Sunken);
    pnStatus->setAlignment(Qt::AlignCenter);
    pnStatus->setMinimumHeight(24);

    auto edit = [this](const QString &nome, const QString &rotulo, QLabel *&label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        label = new QLabel(rotulo, this);
        label->setObjectName(QStringLiteral("lb") + nome.at(0).toUpper() + nome.mid(1));
        label->setBuddy(e);
        return e;
    };
    deGBAK = edit(QStringLiteral("deGBAK"), QStringLiteral("Caminho p/ gbak:"), lbDeGBAK);
    deParamBkp = edit(QStringLiteral("deParamBkp"), QStringLiteral("Parâmetros de bkp:"), lbDeParamBkp);
    deBkp = edit(QStringLiteral("deBkp"), QStringLiteral("Arquivo de bkp:"), lbDeBkp);
    deParamTst = edit(QStringLiteral("deParamTst"), QStringLiteral("Parâmetros de teste:"), lbDeParamTst);
    deTst = edit(QStringLiteral("deTst"), QStringLiteral("Arquivo de teste:"), lbDeTst);
    deHist = edit(QStringLiteral("deHist"), QStringLiteral("Caminho p/ histórico:"), lbDeHist);

    lbHist = new QListWidget(this);
    lbHist->setObjectName(QStringLiteral("lbHist"));
    // one line per item: a verbose backup prints thousands of lines, and a list
    // that measures every item again on each new one would stall the screen
    lbHist->setUniformItemSizes(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(bTogMod);
    topo->addWidget(bFazerBkp);
    topo->addWidget(bBackup);
    topo->addWidget(bTesteBkp);
    topo->addWidget(bSalvarHist);
    topo->addStretch();
    auto *grade = new QGridLayout;
    int linha = 0;
    for (auto [l, e] : {std::pair{lbDeGBAK, deGBAK}, std::pair{lbDeParamBkp, deParamBkp}, std::pair{lbDeBkp, deBkp},
                        std::pair{lbDeParamTst, deParamTst}, std::pair{lbDeTst, deTst}, std::pair{lbDeHist, deHist}}) {
        grade->addWidget(l, linha, 0);
        grade->addWidget(e, linha, 1);
        ++linha;
    }
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pnStatus);
    v->addLayout(grade);
    v->addWidget(lbHist, 1);

    FormCreate();
}

int TfAdmBackup::exec()
{
    // an empty dialog whose buttons would start nothing is not opened
    if (!m_definicaoLida) {
        close();
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TfAdmBackup::FormCreate()
{
    bUsaArquivo = false;
    bCompacto = true; // so that the click below lays the screen out full
    const QString arquivo = QDir(fPastaPrograma()).filePath(QString::fromLatin1(kNomeDefBkp));
    const QorDefBkp d = fLeDefBkp(arquivo);
    if (!d.encontrado) {
        bTogModClick(); // the full layout with empty edits, though it is not shown (exec)
        // where the file is looked for, so that it can be put there
        mostra(this, QorMessageRequest::Warning,
               QStringLiteral("Arquivo de backup não encontrado: ") + QDir::toNativeSeparators(arquivo));
        return;
    }
    m_definicaoLida = true;
    deGBAK->setText(d.gbak);
    deParamBkp->setText(d.paramBkp);
    deBkp->setText(d.bkp);
    deParamTst->setText(d.paramTst);
    deTst->setText(d.tst);
    deHist->setText(d.hist);
    bUsaArquivo = d.usaArquivo;
    sLog1 = d.log1;
    sLog2 = d.log2;
    if (bUsaArquivo)
        deHist->setText(sLog1 + QStringLiteral(" / ") + sLog2);
    bCompacto = false;
    bTogModClick();
}

void TfAdmBackup::pCentraliza()
{
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfAdmBackup::bTogModClick()
{
    bCompacto = !bCompacto;
    const bool completo = !bCompacto;
    for (QWidget *w : {static_cast<QWidget *>(lbHist), static_cast<QWidget *>(bBackup), static_cast<QWidget *>(bTesteBkp),
                       static_cast<QWidget *>(bSalvarHist)})
        w->setVisible(completo);
    for (QWidget *w : {deGBAK, deParamBkp, deBkp, deParamTst, deTst, deHist})
        w->setVisible(completo);
    for (QWidget *w : {lbDeGBAK, lbDeParamBkp, lbDeBkp, lbDeParamTst, lbDeTst, lbDeHist})
        w->setVisible(completo);
    bFazerBkp->setVisible(!completo);
    pnStatus->setVisible(!completo);
    if (completo)
        resize(700, 450);
    else
        resize(tamanhoCompacto());
    pCentraliza();
    if (bUsaArquivo) {
        bSalvarHist->setEnabled(false);
        bSalvarHist->setText(QStringLiteral("Histórico auto."));
    }
}

QSize TfAdmBackup::tamanhoCompacto() const
{
    QSize s(281, 100);
    if (layout()) {
        layout()->activate();
        s = s.expandedTo(layout()->totalSizeHint());
    }
    // the title in the window manager's bold caption, beside its icon and three buttons
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    const int botoes = 4 * (fm.height() + 10);
    return s.expandedTo(QSize(fm.horizontalAdvance(windowTitle()) + botoes + 24, 0));
}

void TfAdmBackup::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // the launcher titles the screen after building it: the compact window grows to show it
    if (e->type() == QEvent::WindowTitleChange && bCompacto && width() < tamanhoCompacto().width()) {
        resize(tamanhoCompacto());
        pCentraliza();
    }
}

QorVariaveisBkp TfAdmBackup::variaveis() const
{
    if (m_sequencia)
        return *m_sequencia;
    return {fBDUsuario(), fBDSenha(), fAgora()};
}

QString TfAdmBackup::fTrocaVariaveis(const QString &texto) const
{
    return ::fTrocaVariaveis(texto, variaveis());
}

void TfAdmBackup::pHabilitaBotoes(bool habilita)
{
    // a disabled button loses the focus to the next control ("Alterna modo de backup"), where
    // the operator's next Space would switch the layout instead of starting a backup
    if (!habilita && focusWidget() && focusWidget()->isEnabled())
        m_focoAntes = focusWidget();
    bFazerBkp->setEnabled(habilita);
    bBackup->setEnabled(habilita);
    bTesteBkp->setEnabled(habilita);
    if (!bUsaArquivo)
        bSalvarHist->setEnabled(habilita);
    for (QWidget *w : {deGBAK, deParamBkp, deBkp, deParamTst, deTst, deHist})
        w->setEnabled(habilita);
    if (habilita && m_focoAntes && m_focoAntes->isVisible() && m_focoAntes->isEnabled())
        m_focoAntes->setFocus();
}

void TfAdmBackup::bFazerBkpClick()
{
    m_sequencia = QorVariaveisBkp{fBDUsuario(), fBDSenha(), fAgora()};
    pnStatus->setText(QStringLiteral("Gerando arquivo de backup..."));
    bool ok = fGeraBackup();
    if (ok) {
        pnStatus->setText(QStringLiteral("Testando integridade do backup..."));
        ok = fTestaBackup();
    }
    if (ok) {
        pnStatus->setText(QStringLiteral("Salvando histórico do backup..."));
        ok = fSalvaHistorico();
    }
    m_sequencia.reset();
    if (ok) {
        pnStatus->clear();
        mostra(this, QorMessageRequest::Information, QStringLiteral("Backup gerado com sucesso"));
    }
}

void TfAdmBackup::bBackupClick()
{
    fGeraBackup();
}

void TfAdmBackup::bTesteBkpClick()
{
    fTestaBackup();
}

void TfAdmBackup::bSalvarHistClick()
{
    fSalvaHistorico();
}

bool TfAdmBackup::fArquivoPermitido(const QString &arquivo, const QString &papel)
{
    for (const QString &banco : {fBDCaminho(), fBDLog()})
        if (fMesmoArquivo(arquivo, banco)) {
            mostra(this, QorMessageRequest::Warning,
                   QStringLiteral("O arquivo de ") + papel + QStringLiteral(" não pode ser a base de dados em uso: ")
                       + arquivo);
            return false;
        }
    return true;
}

bool TfAdmBackup::fGeraBackup()
{
    const QString arquivo = semAspas(fTrocaVariaveis(deBkp->text())).trimmed();
    if (!fArquivoPermitido(arquivo, QStringLiteral("backup")))
        return false;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        if (!pergunta(this, QStringLiteral("Já existe um arquivo de backup com este nome. Deseja apagar o arquivo e continuar?")))
            return false;
        if (!QFile::remove(arquivo)) {
            mostra(this, QorMessageRequest::Warning, QStringLiteral("Não foi possível excluir o arquivo de backup existente"));
            return false;
        }
    }
    pHabilitaBotoes(false);
    const QorComandoBkp c = fMontaComando(deGBAK->text(), deParamBkp->text(),
                                          {QLatin1Char('"') + fBDCaminho() + QLatin1Char('"'), deBkp->text()},
                                          bUsaArquivo ? sLog1 : QString(), variaveis());
    const bool ok = fExecuta(c, QorPassoBkp::Backup);
    somenteDono(arquivo);
    if (ok)
        m_ultimoBkp = UltimoBackup{deBkp->text(), variaveis()};
    // after a failure too: the user may correct the edits and try again
    pHabilitaBotoes(true);
    if (!ok)
        mostra(this, QorMessageRequest::Error, QStringLiteral("ERRO AO GERAR BACKUP"));
    return ok;
}

bool TfAdmBackup::fTestaBackup()
{
    // the test restores the last backup this screen made, named by the clock reading of its
    // run (the test file and log carry the same reading), however much later it is pressed;
    // before any backup, the names of this moment
    const QString backup = m_ultimoBkp ? m_ultimoBkp->texto : deBkp->text();
    const QorVariaveisBkp v = m_ultimoBkp ? m_ultimoBkp->variaveis : variaveis();
    const QString teste = semAspas(::fTrocaVariaveis(deTst->text(), v)).trimmed();
    if (!fArquivoPermitido(teste, QStringLiteral("teste")))
        return false;
    pHabilitaBotoes(false);
    const QorComandoBkp c = fMontaComando(deGBAK->text(), deParamTst->text(), {backup, deTst->text()},
                                          bUsaArquivo ? sLog2 : QString(), v);
    const bool ok = fExecuta(c, QorPassoBkp::Restore);
    somenteDono(teste);
    pHabilitaBotoes(true);
    if (!ok)
        mostra(this, QorMessageRequest::Error,
               QStringLiteral("ERRO AO TESTAR BACKUP (teste de dados retornou resultado incompatível)"));
    return ok;
}

bool TfAdmBackup::fSalvaHistorico()
{
    if (bUsaArquivo)
        return true;
    const QString arquivo = semAspas(fTrocaVariaveis(deHist->text())).trimmed();
    if (arquivo.isEmpty())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray texto;
    for (int i = 0; i < lbHist->count(); ++i)
        texto += lbHist->item(i)->text().toLocal8Bit() + '\n';
    return f.write(texto) == texto.size();
}

bool TfAdmBackup::fExecuta(const QorComandoBkp &comando, QorPassoBkp passo)
{
    // only the database's own backup tool is started
    if (!fEhGbak(comando.programa)) {
        lbHist->addItem(QStringLiteral("Programa de backup inválido: ") + comando.programa);
        return false;
    }
    return bUsaArquivo ? fExecutaLog(comando, passo) : fExecutaPipe(comando, passo);
}

namespace {
// How often a running tool's output goes into the history list.
constexpr int kLoteMs = 100;
// How long a log-file step waits for gbak to make its log, and how often it looks.
constexpr qint64 kEsperaLogMs = 120000;
constexpr int kPassoLogMs = 100;
} // namespace

bool TfAdmBackup::fExecutaPipe(const QorComandoBkp &comando, QorPassoBkp passo)
{
    QCoreApplication::processEvents();
    QProcess p;
    preparaProcesso(p, comando);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList linhas;
    // A verbose run prints a line at a time, thousands of them: the output is gathered as
    // it comes and goes into the list in batches (the list's growth and its scroll to the
    // last line cost far more than the line), at most every kLoteMs and at the end.
    QByteArray recebido;
    qsizetype inicio = 0; // where the first line not yet shown begins in recebido
    auto mostraNovas = [&](bool fim) {
        QStringList novas;
        qsizetype quebra;
        while ((quebra = recebido.indexOf('\n', inicio)) >= 0) {
            novas << QString::fromLocal8Bit(recebido.constData() + inicio, quebra - inicio).remove(u'\r').trimmed();
            inicio = quebra + 1;
        }
        if (fim) {
            // a last line without a break counts too
            const QString resto = QString::fromLocal8Bit(recebido.mid(inicio)).remove(u'\r').trimmed();
            if (!resto.isEmpty())
                novas << resto;
            inicio = recebido.size();
        }
        recebido.remove(0, inicio);
        inicio = 0;
        if (novas.isEmpty())
            return;
        linhas << novas;
        lbHist->addItems(novas);
        lbHist->setCurrentRow(lbHist->count() - 1);
    };
    QEventLoop loop;
    QTimer lote;
    lote.setInterval(kLoteMs);
    connect(&lote, &QTimer::timeout, &loop, [&] { mostraNovas(false); });
    connect(&p, &QProcess::readyRead, &loop, [&] { recebido += p.readAll(); });
    connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    p.start(comando.programa, comando.argumentos);
    if (!p.waitForStarted()) {
        lbHist->addItem(p.errorString());
        return false;
    }
    if (p.state() != QProcess::NotRunning) {
        lote.start();
        loop.exec();
        lote.stop();
    }
    p.waitForFinished();
    recebido += p.readAll();
    mostraNovas(true);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && fSaidaConcluida(linhas, passo);
}

bool TfAdmBackup::fExecutaLog(const QorComandoBkp &comando, QorPassoBkp passo)
{
    QCoreApplication::processEvents();
    const QString log = semAspas(comando.argumentos.value(comando.argumentos.size() - 1));
    if (QFileInfo::exists(log) && !QFile::remove(log)) {
        mostra(this, QorMessageRequest::Warning, QStringLiteral("Não foi possível excluir o arquivo de log"));
        return false;
    }
    QProcess p;
    preparaProcesso(p, comando);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(comando.programa, comando.argumentos);
    if (!p.waitForStarted())
        return false;
    auto termina = [&p] {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    };
    // gbak makes its log file once it has started its work, which on a busy computer can take a
    // while: wait for the file as long as gbak runs (up to kEsperaLogMs); a gbak that ended without
    // writing it, or never wrote it in that time, failed.
    QElapsedTimer semLog;
    semLog.start();
    for (;;) {
        const bool terminou = p.state() == QProcess::NotRunning; // before the look: a log written at the end counts
        if (QFileInfo::exists(log))
            break;
        if (terminou || semLog.elapsed() > kEsperaLogMs) {
            termina();
            return false;
        }
        espera(kPassoLogMs);
    }
    somenteDono(log);
    qint64 tamanho = -1;
    QElapsedTimer semSaida;
    semSaida.start();
    for (;;) {
        const bool terminou = p.state() == QProcess::NotRunning;
        QFile f(log);
        QStringList linhas;
        if (f.open(QIODevice::ReadOnly))
            linhas = fLinhasSaida(QString::fromLocal8Bit(f.readAll()));
        if (f.size() != tamanho) {
            tamanho = f.size();
            semSaida.restart();
        }
        lbHist->clear();
        lbHist->addItems(linhas);
        if (lbHist->count() > 0)
            lbHist->setCurrentRow(lbHist->count() - 1);
        const bool concluida = fSaidaConcluida(linhas, passo);
        if (terminou) {
            // gbak has ended: done only with its end words and a clean exit
            return concluida && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        }
        if (limiteSemSaidaMs > 0 && semSaida.elapsed() > limiteSemSaidaMs) {
            termina();
            return false;
        }
        espera(500);
    }
}
