// Display texts of properties and clients looked up by id.

#include "data/base_datos.h"
#include "data/consultas.h"
#include "support/entorno.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks the functions that turn the id of a property or a client into a text to show. The tests
// insert rows through the two helpers, which return the new id, and pass that id to the lookups in
// several forms. Three outcomes are kept apart: a row found gives its text, a NULL column a null
// text, and a missing row or unusable id a fixed "not found" text. The last tests close the
// connection or hold another query open to see what the lookups do to it.
class Consultas : public EntornoPrueba {
protected:
    qint64 casa(const Campos& campos) const { return conexion().insertar(QStringLiteral("casas"), campos).id; }
    qint64 cliente(const Campos& campos) const { return conexion().insertar(QStringLiteral("clientes"), campos).id; }
};

TEST_F(Consultas, DireccionReferenciaYNombreDeLaCasa)
{
    const qint64 id = casa({{"referencia", "R-7"}, {"direccion_casa", "Calle O'Donnell 3"}, {"nombre", "Ana"}});
    EXPECT_EQ(sacar_direccion_casa(id), "Calle O'Donnell 3");
    // The id may also come as text or, as further down, as a double with a whole value; all three
    // must reach the same row.
    EXPECT_EQ(sacar_direccion_casa(QString::number(id)), "Calle O'Donnell 3");
    EXPECT_EQ(sacar_nombre_casa(id), "Ana"); // the owner's first name, not the address
    QString referencia;
    EXPECT_EQ(sacar_direccion_referencia(QVariant(double(id)), &referencia), "Calle O'Donnell 3");
    EXPECT_EQ(referencia, "R-7");
}

TEST_F(Consultas, SinFilaNoEncontradaYReferenciaVacia)
{
    const qint64 id = casa({{"referencia", "R-1"}, {"direccion_casa", "Plaza 1"}});
    QString referencia;
    EXPECT_EQ(sacar_direccion_referencia(id, &referencia), "Plaza 1");
    EXPECT_EQ(referencia, "R-1");
    // referencia still holds "R-1" from the lookup before, so this shows that a miss empties it
    // and doesn't leave another property's reference behind.
    EXPECT_EQ(sacar_direccion_referencia(id + 100, &referencia), "No Encontrada");
    EXPECT_EQ(referencia, "");
    EXPECT_EQ(sacar_direccion_casa(id + 100), "No Encontrada");
    EXPECT_EQ(sacar_nombre_casa(id + 100), "No Encontrado");
    EXPECT_EQ(sacar_nombre_cliente(999), "No Encontrado");
}

TEST_F(Consultas, ColumnaNulaDaTextoNulo)
{
    const qint64 id = casa({{"referencia", "R-2"}});
    // The row exists, so the answer is a null text and not "No Encontrada"; a caller can tell an
    // empty field from a missing property.
    EXPECT_TRUE(sacar_direccion_casa(id).isNull());
    EXPECT_TRUE(sacar_nombre_casa(id).isNull());
}

TEST_F(Consultas, NombreDelClienteSiempreUnTexto)
{
    const qint64 completo = cliente({{"nombre", "Luis"}, {"apellidos", "Peña Ruiz"}});
    const qint64 sin_nombre = cliente({{"apellidos", "García"}});
    const qint64 sin_apellidos = cliente({{"nombre", "Eva"}});
    // The blank between name and surname is put in even when one of them is NULL, hence " García"
    // and "Eva " below. The result is never null, unlike the property lookups.
    EXPECT_EQ(sacar_nombre_cliente(completo), QStringLiteral("Luis Peña Ruiz"));
    EXPECT_EQ(sacar_nombre_cliente(sin_nombre), QStringLiteral(" García"));
    EXPECT_EQ(sacar_nombre_cliente(sin_apellidos), QStringLiteral("Eva "));
}

TEST_F(Consultas, UnIdNuloVacioONoNumericoNoConsulta)
{
    const qint64 id = casa({{"referencia", "R-3"}, {"direccion_casa", "Avenida 9"}});
    QString referencia;
    // Done while the connection is open: it proves the id good for the last check and leaves "R-3"
    // in referencia for the loop's first pass to clear.
    EXPECT_EQ(sacar_direccion_referencia(id, &referencia), "Avenida 9");
    conexion().cerrar(); // any query now fails
    // None of these is a whole number: 1.5 is refused although a double with a whole value is
    // accepted, and a text that merely begins with a number is refused too.
    const QVariant ids[] = {QVariant(),
                            QVariant(QString()),
                            QVariant(QStringLiteral("")),
                            QVariant(QStringLiteral("abc")),
                            QVariant(QStringLiteral("1 or 1=1")),
                            QVariant(QStringLiteral("1;drop table casas")),
                            QVariant(1.5)};
    // With the connection closed, a lookup that reached the database would throw, so each "not
    // found" answer here was given without a query.
    for (const QVariant& v : ids) {
        EXPECT_EQ(sacar_direccion_casa(v), "No Encontrada") << v.toString().toStdString();
        EXPECT_EQ(sacar_direccion_referencia(v, &referencia), "No Encontrada");
        EXPECT_EQ(referencia, "");
        EXPECT_EQ(sacar_nombre_casa(v), "No Encontrado");
        EXPECT_EQ(sacar_nombre_cliente(v), "No Encontrado");
    }
    EXPECT_THROW(sacar_direccion_casa(id), ErrorBD); // a real query reports its failure
}

TEST_F(Consultas, UnaConsultaNoBorraLaDeOtro)
{
    const qint64 a = casa({{"referencia", "A"}, {"direccion_casa", "Uno"}});
    casa({{"referencia", "B"}, {"direccion_casa", "Dos"}});
    const qint64 c = cliente({{"nombre", "Ana"}, {"apellidos", "Sol"}});
    // Stays open across the two lookups, which read the same table and another one.
    Consulta casas = abrir_consulta(QStringLiteral("select * from casas order by id"));
    QString referencia;
    EXPECT_EQ(sacar_direccion_referencia(a, &referencia), "Uno");
    EXPECT_EQ(sacar_nombre_cliente(c), "Ana Sol");
    EXPECT_EQ(casas.total(), 2);
    casas.siguiente();
    // An opened Consulta already stands on its first row, "Uno", so one siguiente reaches "Dos".
    // Had a lookup moved or replaced it, the total or this row would differ.
    EXPECT_EQ(casas.texto(QStringLiteral("direccion_casa")), "Dos");
}

} // namespace
