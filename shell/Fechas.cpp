/*
 * Converts dates between the typed dd/mm/yyyy form, the stored ISO yyyy-mm-dd text and QDate, and
 * cuts a period text into its start and end texts. fecha_guardada tries the ISO reading first and
 * falls back to the typed form, so a row stored in either form reads as the same date.
 */
#include "shell/Fechas.h"
#include <QStringList>

QDate fecha_de_texto(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    bool ok_d = false, ok_m = false, ok_a = false;
    const int dia = partes[0].toInt(&ok_d);
    const int mes = partes[1].toInt(&ok_m);
    const int anio = partes[2].toInt(&ok_a);
    // The year must be written with exactly four digits and be at least 100, so "1/2/10" and
    // "1/2/0099" both give an invalid date. A day or month out of range also gives an invalid
    // date, through the QDate constructor.
    if (!ok_d || !ok_m || !ok_a || partes[2].size() != 4 || anio < 100)
        return QDate();
    return QDate(anio, mes, dia);
}

QString texto_de_fecha(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate fecha_de_bd(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QDate();
    // Only the first ten characters are read, so a stored text with a time after the date still
    // gives the date.
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

QDate fecha_guardada(const QVariant& valor)
{
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return QDate();
    const QDate iso = fecha_de_bd(texto);
    return iso.isValid() ? iso : fecha_de_texto(texto);
}

QVariant fecha_para_bd(const QDate& fecha)
{
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

namespace {
// The pieces between every occurrence of "al" (exact case), empty pieces kept: a period text
// reads "del <start> al <end>".
QStringList partes_al(const QString& periodo) { return periodo.split(QStringLiteral("al"), Qt::KeepEmptyParts, Qt::CaseSensitive); }
} // namespace

QString inicio_de_periodo(const QString& periodo)
{
    const QStringList partes = partes_al(periodo);
    // mid(3) drops the first three characters, the word before the date: "Del 01/01/2010 al
    // 31/12/2010" splits into "Del 01/01/2010 ", which becomes "01/01/2010".
    return partes.size() < 2 ? QString() : partes[0].mid(3).trimmed();
}

QString fin_de_periodo(const QString& periodo)
{
    const QStringList partes = partes_al(periodo);
    return partes.size() < 2 ? QString() : partes[1].trimmed();
}
