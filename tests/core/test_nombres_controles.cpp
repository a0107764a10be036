// The controls keep one spelling of their names, the one with its ñ
// (Text_Baños, Command_Añadir, Combo_Año, Combo_Tamaño): no ASCII stand-in
// (Text_Banos, Command_Anadir...) in src/ or tests/, so that a search for a
// control finds every place that uses it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A control-style name (Capitalised_With_Underscores) one of whose parts is an
// ASCII stand-in for a word written with ñ.
const QRegularExpression& nombre_sin_enye()
{
    static const QRegularExpression r(QStringLiteral(
        R"(\b[A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*_(?:Banos|Anadir|Ano|Anos|Tamano)(?:_[A-Za-z0-9]+)*\b)"));
    return r;
}

TEST(NombresControles, TheRuleTellsTheCasesApart)
{
    struct Caso {
        const char* texto;
        bool mal;
    };
    const Caso casos[] = {
        {"Text_Banos", true},        {"Command_Anadir_Click", true},
        {"Combo_Ano", true},         {"Combo_Tamano", true},
        {"Frame_Anadir_Pago", true}, {"Text_Baños", false},
        {"Command_Añadir", false},   {"k.banos", false},
        {"anadir_clientes", false},  {"Text_Anotaciones", false},
        {"Combo_Anos_Ver", true},    {"Label_Anonimo", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nombre_sin_enye().match(QString::fromUtf8(c.texto)).hasMatch(), c.mal) << c.texto;
}

TEST(NombresControles, OneSpellingInSourcesAndTests)
{
    QStringList vistos;
    int leidos = 0;
    for (const char* carpeta : {"/src", "/tests"}) {
        const QString raiz = QStringLiteral(VELMORA_SOURCE_DIR) + QLatin1String(carpeta);
        ASSERT_TRUE(QDir(raiz).exists()) << raiz.toStdString();
        QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            if (ruta.endsWith(QLatin1String("/test_nombres_controles.cpp"))) continue; // its own cases
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
            ++leidos;
            const QString texto = QString::fromUtf8(f.readAll());
            auto coincidencias = nombre_sin_enye().globalMatch(texto);
            while (coincidencias.hasNext())
                vistos << QDir(raiz).relativeFilePath(ruta) + QLatin1String(": ") + coincidencias.next().captured();
        }
    }
    EXPECT_GT(leidos, 50);
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(QLatin1Char('\n')).toStdString();
}

} // namespace
