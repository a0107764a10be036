// Saving a property with its season prices, carrying an owner's data to their
// other properties, the season catalogue, the owner picker's search, the searches by
// what a list shows and the look-up by address.

#include "properties/borrado_casas_datos.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/listados_casas_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Saves properties through guardar_casa and the related data functions, then checks the result
// either with leer_casa or with direct SQL. The direct reads show what the columns really hold, so
// a Null can be told from a 0 and a kept value from a rewritten one. Rows that a test needs
// beforehand are inserted straight into the tables, which lets them hold a withdrawn state or a
// Null name. The time of saving is passed in as a fixed value, so the stored date can be compared
// as text.
class CasasDatos : public EntornoPrueba {
protected:
    // Each call gives a fresh copy with the same address, so a test that inserts two of them has
    // to change direccion_casa on the second or the save answers DireccionExiste. The deposit is
    // left unset on purpose: the first test reads back what an empty amount becomes.
    static Casa casa_completa()
    {
        Casa k;
        // The owner is filled by position, so these twelve texts depend on the order in which
        // Propietario declares its members. Moving a member there would put a value in the wrong
        // field and still compile, as they are all texts here.
        k.propietario = {"Ana", "Av. Mar 3", "Ruiz",  "Ávila", "1X",     "Ávila",
                         "600", "05001",     "Banco", "ES00",  "a@b.es", "Viudo/a"};
        k.referencia = "R1";
        k.direccion_casa = "Calle Sol 1";
        k.m2 = 80.5;
        k.parcela = 200;
        k.habitaciones = 3;
        k.banos = 2;
        k.aseos = 1;
        k.tipo = "Piso";
        k.aire_acondicionado = "Opcion";
        k.garaje = "Si";
        k.terraza = "No";
        k.modo = "Todo el Año";
        k.precio = 650;
        k.comision = 10;
        k.notas = "nota";
        k.certificado_energetico = "En tramites";
        return k;
    }
    // The column name is joined into the SQL because a placeholder can stand for a value but not
    // for a name; pass literal column names here. The result stays a QVariant so that the caller
    // can ask isNull.
    static QVariant columna(qint64 id, const QString& c)
    {
        return abrir_consulta(QStringLiteral("select ") + c + QStringLiteral(" from casas where id = ?"), {id})
            .valor(0, 0);
    }
    // Reads one season amount past importes_temporadas. A pair with no row gives the text
    // "ninguno", which keeps "no row" apart from a row whose amount is 0 or Null.
    static QVariant importe(qint64 temporada, qint64 casa)
    {
        const Consulta c = abrir_consulta(
            QStringLiteral("select importe from info_temporadas_alquiler where id_temporada = ? and id_casa = ?"),
            {temporada, casa});
        return c.vacia() ? QVariant(QStringLiteral("ninguno")) : c.valor(0, 0);
    }
    // Stored as "2026-12-14 09:30:00", the text that the tests on the fecha column expect.
    const QDateTime ahora{QDate(2026, 12, 14), QTime(9, 30)};
};

// A property saved for the first time has to be readable under the id that the save returns. The
// later checks use that id, so the result and the id are asserted first.
TEST_F(CasasDatos, GuardarNuevaEscribeTodoYDaElIdDelInsert)
{
    const Guardado r = guardar_casa(casa_completa(), {}, ahora);
    ASSERT_EQ(r.resultado, ResultadoGuardar::Guardada);
    ASSERT_GT(r.id, 0);
    const auto leida = leer_casa(r.id);
    // Asserted and not just expected, because the lines below dereference the optional.
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->propietario.estado_civil, QStringLiteral("Viudo/a"));
    // casa_completa sets no estado, so a new property is "Activa" without the caller asking for
    // it.
    EXPECT_EQ(leida->estado, QStringLiteral("Activa"));
    EXPECT_EQ(leida->modo, QStringLiteral("Todo el Año"));
    EXPECT_DOUBLE_EQ(*leida->m2, 80.5);
    EXPECT_EQ(*leida->habitaciones, 3);
    EXPECT_EQ(columna(r.id, "fecha").toString(), QStringLiteral("2026-12-14 09:30:00"));
    // Empty amounts store 0.
    EXPECT_EQ(columna(r.id, "fianza").toDouble(), 0.0);
    EXPECT_FALSE(columna(r.id, "fianza").isNull());
}

// An update treats two kinds of empty field differently: a measure or count without a value is
// written as Null, while an option group without a choice leaves its column alone.
TEST_F(CasasDatos, GuardarCambiadaVaciaCuentasYRespetaGruposSinOpcion)
{
    const qint64 id = guardar_casa(casa_completa(), {}, ahora).id;
    // Starting from the property as read makes the next save an update of that row; a Casa built
    // from scratch would be inserted.
    Casa k = *leer_casa(id);
    k.m2.reset();
    k.parcela.reset();
    k.habitaciones.reset();
    k.banos.reset();
    k.aseos.reset();
    k.aire_acondicionado.clear(); // no option chosen: the column keeps its value
    k.propietario.estado_civil.clear();
    k.direccion_casa = "Calle Nueva 2";
    // Saved five days later, so an update that rewrote fecha would show 2026-12-19 and fail the
    // last check.
    const Guardado r = guardar_casa(k, {}, ahora.addDays(5));
    EXPECT_EQ(r.resultado, ResultadoGuardar::Guardada);
    EXPECT_EQ(r.id, id);
    // The column is spelled "baños" although the field is banos, so these names are column names
    // and not member names.
    for (const char* c : {"m2", "parcela", "habitaciones", "baños", "aseos"}) EXPECT_TRUE(columna(id, c).isNull()) << c;
    EXPECT_EQ(columna(id, "aire_acondicionado").toString(), QStringLiteral("Opcion"));
    EXPECT_EQ(columna(id, "estado_civil").toString(), QStringLiteral("Viudo/a"));
    EXPECT_EQ(columna(id, "direccion_casa").toString(), QStringLiteral("Calle Nueva 2"));
    EXPECT_EQ(columna(id, "fecha").toString(), QStringLiteral("2026-12-14 09:30:00")); // an update keeps it
}

// The duplicate address check belongs to the insert. It ignores case and counts withdrawn
// properties, but compares the address as typed, trailing blank included.
TEST_F(CasasDatos, DireccionRepetidaSoloSeRechazaAlInsertar)
{
    const qint64 otra = nueva_casa({{"direccion_casa", "Calle L'Olivar"}, {"estado", "Borrado"}});
    Casa k = casa_completa();
    k.direccion_casa = "calle l'olivar"; // case blind, a deactivated one too
    const int antes = filas("casas");
    // A season amount goes along with the refused property, so the two counts below show that the
    // refusal comes before either table is written.
    EXPECT_EQ(guardar_casa(k, {{1, 5.0}}, ahora).resultado, ResultadoGuardar::DireccionExiste);
    EXPECT_EQ(filas("casas"), antes);
    EXPECT_EQ(filas("info_temporadas_alquiler"), 0);
    k.direccion_casa = "Calle L'Olivar "; // not trimmed: another address
    EXPECT_EQ(guardar_casa(k, {}, ahora).resultado, ResultadoGuardar::Guardada);
    // An update may take another property's address.
    Casa cambiada = *leer_casa(nueva_casa("R9", "Calle Nueve"));
    cambiada.direccion_casa = "Calle L'Olivar";
    EXPECT_EQ(guardar_casa(cambiada, {}, ahora).resultado, ResultadoGuardar::Guardada);
    EXPECT_GT(otra, 0);
}

// An SQL update that matches no row is not an error, so the save has to notice by itself that the
// property is gone. It must neither report success nor leave season amounts for a property that no
// longer exists.
TEST_F(CasasDatos, ModificarUnaCasaBorradaNoEsUnExito)
{
    const qint64 id = guardar_casa(casa_completa(), {}, ahora).id;
    Casa k = *leer_casa(id);
    conexion().borrar("casas", id);
    // The season really exists, so the missing property is the one reason left for refusing the
    // save.
    const qint64 t = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano"}}).id;
    EXPECT_EQ(guardar_casa(k, {{t, 100.0}}, ahora).resultado, ResultadoGuardar::NoExiste);
    EXPECT_EQ(filas("casas"), 0);
    EXPECT_EQ(filas("info_temporadas_alquiler"), 0);
}

// A season amount is identified by the pair of season and property. Saving the pair again changes
// the stored row, and the same season for another property is a row of its own.
TEST_F(CasasDatos, ImportesDeTemporadaPorCasaSinDuplicar)
{
    const qint64 verano = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano"}}).id;
    const qint64 invierno = conexion().insertar("temporadas_alquiler", {{"temporada", "Invierno"}}).id;
    const qint64 a = guardar_casa(casa_completa(), {{verano, 900.0}, {invierno, 0.0}}, ahora).id;
    Casa kb = casa_completa();
    kb.direccion_casa = "Calle B";
    const qint64 b = guardar_casa(kb, {{verano, 1200.5}}, ahora).id;
    Casa ka = *leer_casa(a);
    guardar_casa(ka, {{verano, 950.0}, {invierno, 400.0}}, ahora); // found again, not added
    // The rows are verano and invierno for the first property and verano for the second. If the
    // second save had added its two amounts instead of finding them, there would be more than
    // three.
    EXPECT_EQ(filas("info_temporadas_alquiler"), 3);
    EXPECT_DOUBLE_EQ(importe(verano, a).toDouble(), 950.0);
    EXPECT_DOUBLE_EQ(importe(invierno, a).toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(importe(verano, b).toDouble(), 1200.5);
    EXPECT_EQ(importe(invierno, b).toString(), QStringLiteral("ninguno"));

    const ImportesCasa leidos = importes_temporadas(b);
    EXPECT_EQ(leidos.importes.value(verano), 1200.5);
    EXPECT_FALSE(leidos.importes.contains(invierno));
    // A row without importe holds a Null amount. importes_temporadas reports its season in nulos,
    // so a caller can tell it from a season with no row, as invierno was for this property just
    // before.
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", invierno}, {"id_casa", b}});
    EXPECT_EQ(importes_temporadas(b).nulos, QVector<qint64>{invierno});
    // Saving without a grid leaves the stored amounts alone.
    guardar_casa(*leer_casa(a), {}, ahora);
    EXPECT_DOUBLE_EQ(importe(verano, a).toDouble(), 950.0);
}

// The owner's rows are found by name, surnames and telephone as they were when copied, then
// receive the new owner data. The old values have to be passed separately because the telephone
// itself may be among the changes, here from 600 to 699.
TEST_F(CasasDatos, PropagarDatosDelPropietarioASusOtrasCasas)
{
    const Campos duenio = {{"nombre", "Ana"}, {"apellidos", "Ruiz"}, {"telefono", "600"}, {"estado_civil", "Casado/a"}};
    // The shared fields are copied first because << appends to its left side, and both properties
    // need the same untouched start.
    const qint64 a = nueva_casa(Campos(duenio) << Campos{{"direccion_casa", "A"}, {"tipo", "Piso"}});
    const qint64 b = nueva_casa(Campos(duenio) << Campos{{"direccion_casa", "B"}, {"estado", "Borrado"}});
    // Same name and surnames but telephone 601: this row must stay out, or two people with the
    // same name would be merged.
    const qint64 otra =
        nueva_casa({{"nombre", "Ana"}, {"apellidos", "Ruiz"}, {"telefono", "601"}, {"direccion_casa", "C"}});
    Propietario copiado;
    copiado.nombre = "ANA"; // the database compares case blind
    copiado.apellidos = "ruiz";
    copiado.telefono = "600";
    Propietario nuevos = casa_completa().propietario;
    nuevos.telefono = "699";
    nuevos.estado_civil.clear();
    // Counts both rows of the owner, the withdrawn one included.
    EXPECT_EQ(propagar_datos_propietario(copiado, nuevos), 2);
    for (qint64 id : {a, b}) {
        EXPECT_EQ(columna(id, "telefono").toString(), QStringLiteral("699"));
        EXPECT_EQ(columna(id, "email").toString(), QStringLiteral("a@b.es"));
        // The new data carry no civil status, and an empty one leaves the stored "Casado/a" in
        // place, as it does when a property is saved.
        EXPECT_EQ(columna(id, "estado_civil").toString(), QStringLiteral("Casado/a"));
    }
    EXPECT_EQ(columna(a, "tipo").toString(), QStringLiteral("Piso")); // property columns untouched
    EXPECT_EQ(columna(otra, "telefono").toString(), QStringLiteral("601"));
    // The apostrophe must travel as a value. Joined into the SQL it would end the text early and
    // give an error instead of 0 rows.
    copiado.nombre = "O'Brien";
    EXPECT_EQ(propagar_datos_propietario(copiado, nuevos), 0);
}

// Adding a season refuses a name that differs from a stored one just by case; renaming makes no
// such check. Deleting a season also removes the amounts that properties hold for it.
TEST_F(CasasDatos, CatalogoDeTemporadas)
{
    EXPECT_EQ(anadir_temporada("Verano"), ResultadoTemporada::Hecho);
    EXPECT_EQ(anadir_temporada("Álamo"), ResultadoTemporada::Hecho);
    EXPECT_EQ(anadir_temporada("verano"), ResultadoTemporada::Existe);
    EXPECT_EQ(anadir_temporada("Navidad d'Or"), ResultadoTemporada::Hecho);
    QStringList nombres;
    for (const Temporada& t : leer_temporadas()) nombres << t.nombre;
    // "Álamo" comes first, as a reader expects. Sorting by character code would put the accented
    // capital after "Verano".
    EXPECT_EQ(nombres, (QStringList{"Álamo", "Navidad d'Or", "Verano"}));
    const qint64 verano = lista_temporadas()[0].id;
    const qint64 casa = nueva_casa("R", "D");
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", verano}, {"id_casa", casa}, {"importe", 5.0}});
    EXPECT_EQ(renombrar_temporada(verano, "Álamo"), ResultadoTemporada::Hecho); // not checked
    EXPECT_EQ(eliminar_temporada(verano), ResultadoTemporada::Hecho);
    EXPECT_EQ(filas("info_temporadas_alquiler"), 0);
    // Once the season is gone, deleting and renaming by its id both answer NoEncontrada instead of
    // passing for a success.
    EXPECT_EQ(eliminar_temporada(verano), ResultadoTemporada::NoEncontrada);
    EXPECT_EQ(renombrar_temporada(verano, "X"), ResultadoTemporada::NoEncontrada);
}

// Box 0, the name, matches any part of the value, while the other boxes tried here need the whole
// value, in any case. What is typed is compared as plain text, with no wildcards and no conversion
// to numbers.
TEST_F(CasasDatos, BuscarPropietariosContieneEIgualComoTexto)
{
    nueva_casa({{"nombre", "Juan"},
                {"apellidos", "Garcia Lopez"},
                {"telefono", "0600"},
                {"codigo_postal", "03001"},
                {"direccion_casa", "A"}});
    nueva_casa({{"nombre", "Antonio"},
                {"apellidos", "Garcia"},
                {"dni", Campos::value_type::second_type()},
                {"poblacion", "Ávila"},
                {"direccion_casa", "B"},
                {"estado", "Borrado"}});
    nueva_casa({{"nombre", "Zoe"}, {"apellidos", "O'Neill"}, {"direccion_casa", "C"}});
    nueva_casa({{"nombre", QVariant()}, {"apellidos", "Sin nombre"}, {"direccion_casa", "D"}});
    struct Caso {
        // Position in CriteriosPropietario; -1 sets no criterion, so the search is not narrowed.
        int caja;
        QString texto;
        QStringList nombres;
    };
    // "an" is found inside both Antonio and Juan. "0600" finds Juan but "600" does not, though the
    // two would be equal as numbers. "%" finds nobody, while as a wildcard it would bring back
    // every name.
    const Caso casos[] = {
        {-1, "", {"", "Antonio", "Juan", "Zoe"}}, // everything, by name; a Null name is no failure
        {0, "an", {"Antonio", "Juan"}},
        {2, "Garcia", {"Antonio"}}, // equal: not Garcia Lopez
        {2, "garcia lopez", {"Juan"}},
        {2, "o'neill", {"Zoe"}},
        {3, "ávila", {"Antonio"}},
        {4, "0600", {"Juan"}}, // telephone and postcode as text
        {4, "600", {}},
        {7, "03001", {"Juan"}},
        {0, "%", {}},
    };
    for (const Caso& c : casos) {
        CriteriosPropietario k;
        if (c.caja >= 0) k[c.caja] = c.texto;
        QStringList nombres;
        // Column 1 of the result is the owner's name. The order is kept, since the expected lists
        // also check the sorting by name.
        for (Cursor cur = cursor_buscar_propietarios(k); cur.siguiente();) nombres << cur.texto(1);
        EXPECT_EQ(nombres, c.nombres) << c.caja << " " << c.texto.toStdString();
    }
}

} // namespace

namespace {

// Reads the cursor to its end and takes column 0 as the id, so a query passed here must select the
// id first.
QStringList ids_de(Cursor c)
{
    QStringList r;
    while (c.siguiente()) r << QString::number(c.entero(0));
    return r;
}

// A search compares what the user typed with the value as the list shows it: a stored
// separator (a line separator, a tab) is the blank between its words, in any case. The
// property list's search, the property and owner finders, the main window's reference
// box and the activation screen's search.
TEST_F(CasasDatos, CadaBusquedaEncuentraElValorComoLoMuestraLaLista)
{
    const qint64 eva = nueva_casa({{"referencia", "R\t20"},
                                   {"direccion_casa", "Calle Eva 1"},
                                   {"nombre", "Eva\u2028Luna"},
                                   {"apellidos", "Gil\u2028Sol"}});
    // A decoy without separators. A search that dropped blanks and tabs, instead of reading them
    // as a blank, would turn "R 20" into "R20" and find this row too.
    nueva_casa({{"referencia", "R20"}, {"direccion_casa", "Calle Otra 2"}, {"nombre", "EvaLuna"}});
    const QString id = QString::number(eva);
    const auto listado = [](const char* campo, const char* texto) {
        const std::optional<ConsultaLista> q = consulta_buscar_listado(QString::fromUtf8(campo),
                                                                       QString::fromUtf8(texto));
        // When no query comes back the list holds "none", which cannot equal an id, so the
        // comparison fails with a readable reason instead of dereferencing an empty optional.
        return q ? ids_de(abrir_cursor(q->sql, q->params)) : QStringList{"none"};
    };
    EXPECT_EQ(listado("Referencia", "R 20"), QStringList{id});
    EXPECT_EQ(listado("Nombre", "eva luna"), QStringList{id});
    CriteriosCasa casas;
    casas[4] = QStringLiteral("r 20");
    EXPECT_EQ(ids_de(cursor_buscar_casas(casas)), QStringList{id});
    // Cleared so that the next search depends on the name alone and not on the reference still
    // set.
    casas = {};
    casas[0] = QStringLiteral("Eva Luna");
    EXPECT_EQ(ids_de(cursor_buscar_casas(casas)), QStringList{id});
    CriteriosPropietario propietarios;
    propietarios[2] = QStringLiteral("gil sol");
    EXPECT_EQ(ids_de(cursor_buscar_propietarios(propietarios)), QStringList{id});
    EXPECT_EQ(id_casa_por_referencia(QStringLiteral("R 20")), eva);
    EXPECT_EQ(ids_de(abrir_casas_estado(QStringLiteral("Nombre"), QStringLiteral("Eva Luna"))), QStringList{id});
}

// The look-up by address over every row: of an active and a withdrawn property of one
// address, the active one, whatever their ids and the case typed; a withdrawn one alone
// is found.
TEST_F(CasasDatos, LaDireccionDeUnaActivaYUnaRetiradaEsLaActiva)
{
    // The withdrawn property is inserted first and gets the lower id, so a look-up that took the
    // first matching row would return the wrong one.
    const qint64 retirada = nueva_casa({{"direccion_casa", "AAF Calle Rio"}, {"estado", "Borrado"}});
    const qint64 activa = nueva_casa({{"direccion_casa", "AAF Calle Rio"}});
    const qint64 sola = nueva_casa({{"direccion_casa", "Calle Vieja 3"}, {"estado", "Borrado"}});
    EXPECT_EQ(id_de_direccion(QStringLiteral("AAF Calle Rio")), activa);
    EXPECT_EQ(id_de_direccion(QStringLiteral("aaf calle rio")), activa);
    EXPECT_EQ(id_de_direccion(QStringLiteral("Calle Vieja 3")), sola);
    // 0 means that no property has the address.
    EXPECT_EQ(id_de_direccion(QStringLiteral("Calle Ninguna 1")), 0);
    // Guards the set-up: the checks above prove the preference for the active property just as
    // long as its id is the higher one.
    EXPECT_LT(retirada, activa);
}

} // namespace
