// Templates and contracts as stored: names, reassignment and deletion by id, and what a
// contract's merge reads.
#include "contracts/contratos_datos.h"
#include "contracts/rtf.h"
#include "entorno_contratos.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using prueba::filas;

class DatosContratos : public prueba::EntornoContratos {};

TEST_F(DatosContratos, UnaPlantillaNoRepiteNombreAunqueCambienLasMayusculas)
{
    // Only the case differs from the fixture's template, and that is enough to count as repeated.
    EXPECT_EQ(crear_plantilla(QStringLiteral("VIVIENDA ANUAL"), QStringLiteral("x")),
              ResultadoCrearPlantilla::NombreRepetido);
    qint64 id = 0;
    // A name with both kinds of quote would break a statement built by pasting it between quotes.
    // The search below finds it in lower case, while the stored spelling stays as typed.
    EXPECT_EQ(crear_plantilla(QStringLiteral("O'Brien \"Temporada\""), QStringLiteral("{\\rtf1 y}"), &id),
              ResultadoCrearPlantilla::Creada);
    EXPECT_GT(id, plantilla);
    const auto p = buscar_plantilla(QStringLiteral("o'brien \"temporada\""));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, id);
    EXPECT_EQ(p->nombre, QStringLiteral("O'Brien \"Temporada\"")); // as typed
    EXPECT_EQ(p->contenido, QStringLiteral("{\\rtf1 y}"));
    EXPECT_FALSE(buscar_plantilla(QStringLiteral("Otra")));

    const QVector<NombrePlantilla> nombres = nombres_plantillas();
    // Two rows: the rejected name left nothing behind. "Vivienda Anual" comes before "O'Brien", so
    // the list is not alphabetical.
    ASSERT_EQ(nombres.size(), 2);
    EXPECT_EQ(nombres[0].nombre, QStringLiteral("Vivienda Anual"));
    EXPECT_EQ(nombres[1].id, id);
}

TEST_F(DatosContratos, ModificarCambiaSoloElContenido)
{
    EXPECT_TRUE(modificar_plantilla(plantilla, QStringLiteral("{\\rtf1 nuevo}")));
    EXPECT_EQ(leer_plantilla(plantilla)->contenido, QStringLiteral("{\\rtf1 nuevo}"));
    EXPECT_EQ(leer_plantilla(plantilla)->nombre, QStringLiteral("Vivienda Anual"));
    // An id without a row reports false and does not create a template.
    EXPECT_FALSE(modificar_plantilla(plantilla + 100, QStringLiteral("x")));
}

TEST_F(DatosContratos, EliminarUnaPlantillaSeLlevaSusContratosYNingunOtro)
{
    qint64 otra = 0;
    crear_plantilla(QStringLiteral("Temporada"), QStringLiteral("{\\rtf1 t}"), &otra);
    nuevo_contrato(plantilla);
    nuevo_contrato(plantilla);
    const qint64 ajeno = nuevo_contrato(otra);

    // The result is the number of contracts deleted along with the template. The contract of the
    // other template must survive, and a second call gives -1, which keeps "no such template"
    // apart from "no contracts".
    EXPECT_EQ(eliminar_plantilla(plantilla), 2);
    EXPECT_FALSE(leer_plantilla(plantilla));
    EXPECT_EQ(filas(QStringLiteral("contratos")), 1);
    EXPECT_TRUE(leer_contrato(ajeno));
    EXPECT_EQ(eliminar_plantilla(plantilla), -1);
}

TEST_F(DatosContratos, EliminarUnaPlantillaEsTodoONada)
{
    // The trigger below fires once per deleted row, so without this contract it would never run
    // and the deletion would succeed.
    const qint64 k = nuevo_contrato(plantilla);
    // Makes the deletion fail halfway, at the contracts. Both the template and the contract must
    // still be there afterwards, so whichever is deleted first has to be rolled back.
    ejecutar_sql(QStringLiteral("create temp trigger no_borrar before delete on contratos "
                                "begin select raise(abort, 'contrato bloqueado'); end"));
    EXPECT_THROW(eliminar_plantilla(plantilla), ErrorBD);
    EXPECT_TRUE(leer_plantilla(plantilla));
    EXPECT_TRUE(leer_contrato(k));
}

TEST_F(DatosContratos, UnContratoGuardaSusCuatroIdsYSeReasignaOBorraPorId)
{
    qint64 otra = 0;
    crear_plantilla(QStringLiteral("Temporada"), QStringLiteral("{\\rtf1 t}"), &otra);
    const qint64 a = nuevo_contrato(plantilla);
    const qint64 b = nuevo_contrato(plantilla); // the same four ids: a second row
    ASSERT_NE(a, b);
    const auto leido = leer_contrato(a);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->id_casa, casa);
    EXPECT_EQ(leido->id_cliente, cliente);
    EXPECT_EQ(leido->id_alquiler, alquiler);
    EXPECT_EQ(leido->id_contrato, plantilla);

    // Moves only b to the other template: its property stays, and contract a, with the same four
    // ids, is untouched. A change that looked rows up by those ids instead of the contract's own
    // would alter both.
    EXPECT_TRUE(reasignar_contrato(b, otra));
    EXPECT_EQ(leer_contrato(b)->id_contrato, otra);
    EXPECT_EQ(leer_contrato(b)->id_casa, casa);
    EXPECT_EQ(leer_contrato(a)->id_contrato, plantilla);

    EXPECT_TRUE(eliminar_contrato(b));
    EXPECT_FALSE(leer_contrato(b));
    EXPECT_TRUE(leer_contrato(a));
    // The row is already gone, so deleting or reassigning it again reports false instead of
    // throwing.
    EXPECT_FALSE(eliminar_contrato(b));
    EXPECT_FALSE(reasignar_contrato(b, plantilla));
}

TEST_F(DatosContratos, LasFuentesDeUnContratoLeenSusFilasYDejanNulosLosNulos)
{
    const qint64 k = nuevo_contrato(plantilla);
    const FuentesContrato f = fuentes_contrato(k);
    ASSERT_TRUE(f.casa && f.cliente && f.alquiler && f.agencia);
    EXPECT_EQ(f.casa->id, casa);
    EXPECT_EQ(f.casa->apellidos, QStringLiteral("Peña {Ruiz}"));
    EXPECT_EQ(f.casa->precio, 333.0);
    // The fixture never sets these columns. They must arrive as empty optionals and not as 0 or
    // "", because the merge keeps the marker for a Null but replaces it for an empty text.
    EXPECT_FALSE(f.casa->reserva);  // Null
    EXPECT_FALSE(f.casa->telefono); // Null
    EXPECT_EQ(f.cliente->dni, QStringLiteral("2222B"));
    EXPECT_EQ(f.alquiler->desde, QDate(2021, 3, 5));
    EXPECT_EQ(f.agencia->nombre, QStringLiteral("Inmobiliaria Sol"));
    EXPECT_FALSE(f.agencia->cp);

    // A property without a rental: no client, no rental.
    Contrato sin;
    sin.id_casa = casa;
    sin.id_contrato = plantilla;
    // The client and rental ids keep their defaults, which match no row, so those two sources come
    // back empty while the property is still read.
    const FuentesContrato g = fuentes_contrato(guardar_contrato(sin));
    EXPECT_TRUE(g.casa);
    EXPECT_FALSE(g.cliente);
    EXPECT_FALSE(g.alquiler);
}

TEST_F(DatosContratos, ElContratoCombinadoUsaLosDatosDelMomento)
{
    const qint64 k = nuevo_contrato(plantilla);
    // Renames the client after the contract was saved. The contract holds only ids, so the merge
    // must read "Luisa" from the client's row at the time of the call.
    ejecutar_sql(QStringLiteral("update clientes set nombre = 'Luisa' where id = ?"), {cliente});
    const auto c = combinar_contrato_guardado(k);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->con_casa);
    // Runs the whole path from stored ids to text: the braces of the surname survive, and the rent
    // is 333 plus the 7 % commission.
    EXPECT_EQ(texto_de_rtf(c->rtf), QStringLiteral("CONTRATO\nPropietario: Ana Peña {Ruiz} con DNI 1111A\n"
                                                   "Inquilino: Luisa Gómez, desde 05 de marzo del año 2021\n"
                                                   "Renta: 356,31 euros. Inmobiliaria Sol"));
    EXPECT_FALSE(combinar_contrato_guardado(k + 50));
}

} // namespace
} // namespace velmora
