#pragma once
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// The data members a struct declares, read from its header's source as a programmer wrote them
// ("QString a, b = x, c;"), its base's first: what a test checks a description against, since
// C++ cannot list a class's fields by itself.

struct CampoDeclarado {
    QString tipo;
    QString nombre;
};

namespace detalle_campos {

// The text without comments; string and character literals are kept as they stand.
inline QString sin_comentarios(const QString& texto)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype inicio = i;
            for (++i; i < texto.size() && texto[i] != c; ++i)
                if (texto[i] == u'\\')
                    ++i;
            r += texto.mid(inicio, i - inicio + 1);
        } else if (texto.mid(i, 2) == QLatin1String("//")) {
            i = texto.indexOf(u'\n', i) - 1;
            if (i < 0)
                break;
        } else if (texto.mid(i, 2) == QLatin1String("/*")) {
            i = texto.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// The statements of a struct's body (from the character after its "{"), nested blocks dropped:
// an initialiser in braces stays as "{}", a function body ends its statement.
inline QStringList sentencias(const QString& cuerpo)
{
    QStringList r;
    QString actual;
    for (qsizetype i = 0; i < cuerpo.size(); ++i) {
        const QChar c = cuerpo[i];
        if (c == u'}')
            break;  // the struct's end
        if (c == u';') {
            r << actual.trimmed();
            actual.clear();
        } else if (c == u'{') {
            int nivel = 1;
            while (nivel > 0 && ++i < cuerpo.size())
                nivel += cuerpo[i] == u'{' ? 1 : cuerpo[i] == u'}' ? -1 : 0;
            if (actual.contains(u'(') && !actual.contains(u'=')) {
                actual.clear();  // a function's body
            } else {
                actual += QStringLiteral("{}");
            }
        } else {
            actual += c;
        }
    }
    return r;
}

// "QString a, b = f(x, y), c": the type and each declarator's name.
inline std::vector<CampoDeclarado> declarados(QString s)
{
    static const QRegularExpression acceso(QStringLiteral("^(public|private|protected)\\s*:"));
    s = s.remove(acceso).trimmed();
    if (s.isEmpty() || s.section(u'=', 0, 0).contains(u'('))
        return {};  // a function or constructor
    for (const char* palabra : {"static", "using", "friend", "typedef", "enum", "struct", "template"})
        if (s.startsWith(QLatin1String(palabra)))
            return {};
    QStringList partes;
    int nivel = 0;
    QString parte;
    for (const QChar c : s) {
        nivel += (c == u'(' || c == u'<' || c == u'{') ? 1 : (c == u')' || c == u'>' || c == u'}') ? -1 : 0;
        if (c == u',' && nivel == 0) {
            partes << parte;
            parte.clear();
        } else {
            parte += c;
        }
    }
    partes << parte;
    static const QRegularExpression nombre_al_final(QStringLiteral("([A-Za-z_]\\w*)\\s*$"));
    std::vector<CampoDeclarado> campos;
    QString tipo;
    for (QString p : partes) {
        p = p.section(u'=', 0, 0);
        p = p.left(p.indexOf(u'{') < 0 ? p.size() : p.indexOf(u'{')).trimmed();
        const QRegularExpressionMatch m = nombre_al_final.match(p);
        if (!m.hasMatch())
            continue;
        if (tipo.isEmpty())
            tipo = p.left(m.capturedStart(1)).simplified();
        campos.push_back({tipo, m.captured(1)});
    }
    return campos;
}

} // namespace detalle_campos

// The fields of `estructura`, found in one of the headers' texts; empty when it is in none.
inline std::vector<CampoDeclarado> campos_declarados(const QString& estructura, const QStringList& textos)
{
    const QRegularExpression inicio(QStringLiteral("\\bstruct\\s+%1\\s*(?::\\s*(?:public\\s+)?(\\w+)\\s*)?\\{").arg(estructura));
    for (const QString& texto : textos) {
        const QString limpio = detalle_campos::sin_comentarios(texto);
        const QRegularExpressionMatch m = inicio.match(limpio);
        if (!m.hasMatch())
            continue;
        std::vector<CampoDeclarado> campos;
        if (!m.captured(1).isEmpty())
            campos = campos_declarados(m.captured(1), textos);
        for (const QString& s : detalle_campos::sentencias(limpio.mid(m.capturedEnd())))
            for (const CampoDeclarado& c : detalle_campos::declarados(s))
                campos.push_back(c);
        return campos;
    }
    return {};
}

// A source file's text; empty when it cannot be read.
inline QString texto_de(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
