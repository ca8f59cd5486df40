#pragma once
// Pieces of SQL text that many screens share: the branch joins, the record
// navigation of the form controller, the display layout of a statement and two
// small quoting routines.

#include <QChar>
#include <QString>

class QWidget;

// The join that hides products (or clients and suppliers) not shown in the current
// branch, when the system filters by branch and the user (checked only when
// VerificaAcesso) does not hold the special right "GRADE FILIAL"; else empty.
QString fJoinFilialProduto(const QString &Alias, bool VerificaAcesso);
QString fJoinFilialCliFor(const QString &Alias, bool VerificaAcesso);
// For an opening that read them in a read of its own (a look-up's one read as it opens): the
// branch switch (SYSCONFIG's IDFILTRARFILIAL) and the user's "GRADE FILIAL" right (its idOK)
// as read, taken by the two joins above for the rest of the opening.
void pGuardaFilialDaAbertura(const QString &filtrarFilial, const QString &gradeFilial);

// The statement that finds the record beyond Chave in the direction 'P' (first),
// 'U' (last), 'A' (previous) or 'S' (next). A key that is a whole number is
// compared and ordered as an integer, so codes of different widths keep their order.
QString fMontaNavegacao(const QString &Campo, const QString &Tabela, QChar Direcao, const QString &Chave,
                        const QString &Filtro, const QString &Join);

// Loads the key of the record found into Controle and runs its exit handling.
void pNavegaRegistro(QWidget *Owner, QWidget *Controle, const QString &Campo, const QString &Tabela, QChar Direcao,
                     const QString &Filtro, const QString &Join);

// The current text of a Qor control by kind (dates as mm/dd/yyyy, numbers with a point).
QString fTextoComponente(QWidget *Owner, QWidget *Controle);

// The statement laid out on several upper-cased lines, for display only.
QString fFormataSQL(const QString &SQL);

// " NULL " for a blank text, else the quoted constant.
QString fAspasOuNulo(const QString &Texto);

// Every "/" turned into ".".
QString fDataPonto(const QString &Texto);
