// mostrado(x), the SQL function every search compares the typed text with: a stored text
// as a list draws it on one line, on the program's connection and on a reader's.
#include "core/lectura_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "support/entorno.h"
#include "support/separadores.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

class TextoMostrado : public EntornoPrueba {};

// Each separator a stored text may hold is the blank its list shows, on either
// connection, so that "like" and "=" find it by what the user typed; any case.
TEST_F(TextoMostrado, CadaSeparadorEsElBlancoQueMuestraLaListaEnCadaConexion)
{
    const QString sql = QStringLiteral(
        "select mostrado(?1), mostrado(?1) like '%a b%', mostrado(?1) = 'A B' collate nocase, ?1 like '%a b%'");
    for (const auto& [nombre, separador] : separadores_guardados()) {
        SCOPED_TRACE(nombre);
        const QString guardado = QStringLiteral("a") + separador + QStringLiteral("b");
        const auto leer = [&] {
            const Consulta c = abrir_consulta(sql, {guardado});
            return QVariantList{c.valor(0, 0), c.valor(0, 1), c.valor(0, 2), c.valor(0, 3)};
        };
        const QVariantList propia = leer();
        EXPECT_EQ(propia[0].toString(), en_una_linea(guardado));
        EXPECT_EQ(propia[0].toString(), QStringLiteral("a b"));
        EXPECT_EQ(propia[1].toInt(), 1);
        EXPECT_EQ(propia[2].toInt(), 1);
        EXPECT_EQ(propia[3].toInt(), 0); // the stored text itself is not what the list shows
        EXPECT_EQ(leer_aparte(leer), propia);
    }
}

// A text with no separator and any other value come back as they are.
TEST_F(TextoMostrado, LoDemasVuelveTalCual)
{
    const Consulta c = abrir_consulta(QStringLiteral("select mostrado('Peñíscola €'), mostrado(null) is null, "
                                                     "typeof(mostrado(12)), mostrado(12.5), mostrado(?)"),
                                      {QStringLiteral("Eva") + QChar(0x2028) + QStringLiteral("Luna")});
    EXPECT_EQ(c.valor(0, 0).toString(), QStringLiteral("Peñíscola €"));
    EXPECT_EQ(c.valor(0, 1).toInt(), 1);
    EXPECT_EQ(c.valor(0, 2).toString(), QStringLiteral("integer"));
    EXPECT_EQ(c.valor(0, 3).toDouble(), 12.5);
    EXPECT_EQ(c.valor(0, 4).toString(), QStringLiteral("Eva Luna"));
}

} // namespace
