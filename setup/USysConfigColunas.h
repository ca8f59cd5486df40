#pragma once
// The system configuration record (SYSCONFIG) as data: the 300 columns the configuration
// screen edits, tab by tab in screen order, with caption, kind, switch items, the item a
// switch shows before anything is loaded and the screens that read the setting (the
// screen builds its controls, load, update and hints from this table).

#include <QList>
#include <QString>
#include <QStringList>

enum TpCampoSys {
    tsTexto,   // edit (caso 'A': keeps the letter case)
    tsLinhas,  // memo
    tsLetra,   // switch: combo box of items
    tsNumero,  // numeric edit (casas decimals, formato display)
    tsCodigo,  // code of a client or product, six characters zero-padded
    tsCor,     // colour text beside a colour box
    tsColunas, // the title-consultation column codes
};

struct TColunaSysConfig
{
    const char16_t *coluna;
    const char16_t *aba;    // tab caption
    const char16_t *grupo;  // group box caption (nullptr: none)
    const char16_t *rotulo;
    TpCampoSys tipo;
    char caso;              // 'U' upper, 'A' as typed
    int tamanho;
    int casas;
    const char16_t *formato;
    const char16_t *itens;  // joined by "|"
    int inicial;            // item selected before anything is loaded (-1 none)
    const char16_t *usadoPor; // screen codes joined by "|"

    QString nome() const { return QString::fromUtf16(coluna); }
    QStringList listaItens() const;
    QStringList telas() const;
};

const QList<TColunaSysConfig> &fColunasSysConfig();
// The tab captions in screen order (the update-data tab last).
QStringList fAbasSysConfig();

// Caption of a title-consultation column code (empty for an unknown code) and the default list.
QString fLegendaColunaConsTit(const QString &codigo);
const QStringList &fColunasConsTitPadrao();
