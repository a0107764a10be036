// The client picker's search and the lookups by display name: which clients are
// found, in which order, with which ids.
#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QComboBox>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks buscar_clientes, sacar_id_cliente and rellenar_combo_clientes against one fixed set of
// seven clients. Each client covers one case: accents, a quote in the surname, an inactive client,
// a Null surname, and a name holding % and _. Results are joined into one text before they are
// compared, so a wrong order fails just as a missing client does. The ids kept by SetUp tell apart
// clients whose display names are equal.
class BusquedasClientes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        juan = nuevo_cliente("Juan", "Pérez Gil",
                             {{"dni", "111A"},
                              {"poblacion", "Málaga"},
                              {"telefono", "600111222"},
                              {"provincia", "Málaga"},
                              {"codigo_postal", "29001"},
                              {"direccion", "Calle Larga 1"}});
        ana = nuevo_cliente("Ana", "Pérez", {{"telefono", "952000000"}, {"poblacion", "Nerja"}});
        obrien = nuevo_cliente("Seán", "O'Brien", {{"poblacion", "Málaga"}});
        alvaro = nuevo_cliente("Álvaro", "Ruiz");
        baja = nuevo_cliente("Juana", "Baja", {{"desactivado", -1}});
        sin_dni = nuevo_cliente("Zoe", QVariant()); // Null surname and dni
        ciento = nuevo_cliente("100%_real", "Prueba");
    }
    // Joins the names with a bar into a std::string, which GoogleTest prints readably when a
    // comparison fails.
    static std::string nombres(const QVector<FilaCliente>& filas)
    {
        QStringList r;
        for (const auto& f : filas) r << f.nombre;
        return r.join(u'|').toStdString();
    }
    static std::string lista(const QStringList& l) { return l.join(u'|').toStdString(); }
    qint64 juan = 0, ana = 0, obrien = 0, alvaro = 0, baja = 0, sin_dni = 0, ciento = 0;
};

TEST_F(BusquedasClientes, SinCriteriosListaLosActivosPorNombre)
{
    const auto filas = buscar_clientes({});
    // "Álvaro" comes before "Ana" because the order takes Á as an A; by character code it would
    // come after "Zoe". Juana is missing because she is inactive.
    EXPECT_EQ(nombres(filas), lista({"100%_real", "Álvaro", "Ana", "Juan", "Seán", "Zoe"}));
    EXPECT_EQ(filas[3].id, juan);
    EXPECT_EQ(filas[3].apellidos, "Pérez Gil");
    EXPECT_EQ(filas[3].dni, "111A");
    EXPECT_EQ(filas[3].poblacion, "Málaga");
    EXPECT_EQ(filas[3].telefono, "600111222");
    EXPECT_EQ(filas[5].apellidos, QString()); // a Null column shows empty
    EXPECT_EQ(filas[5].dni, QString());
}

TEST_F(BusquedasClientes, CadaCriterioFiltraComoDebe)
{
    struct Caso {
        CriteriosCliente k;
        QStringList esperados;
    };
    auto con = [](int campo, const QString& texto) {
        CriteriosCliente k;
        // The index a case gives to `con` is the position in this array: 0 name, 2 surname, 4
        // telephone, 7 postcode. Reordering it changes what every case below tests. The pointers
        // refer to the local k, which is written before it is returned.
        QString* campos[] = {&k.nombre,   &k.direccion, &k.apellidos, &k.poblacion,
                             &k.telefono, &k.provincia, &k.dni,       &k.codigo_postal};
        *campos[campo] = texto;
        return k;
    };
    const Caso casos[] = {
        {con(0, "an"), {"Ana", "Juan"}}, // contains, case blind; inactive Juana never
        {con(0, "AN"), {"Ana", "Juan"}},
        {con(0, "án"), {"Seán"}},     // accents count
        {con(0, "ÁLV"), {"Álvaro"}},  // case blind on accented letters
        {con(0, "%"), {"100%_real"}}, // the typed % and _ are characters, no wildcards
        {con(0, "0%_r"), {"100%_real"}},
        {con(0, "0%r"), {}},
        {con(0, "J_an"), {}},
        {con(2, "Pérez"), {"Ana"}}, // surname is equal, not a prefix
        {con(2, "pérez gil"), {"Juan"}},
        {con(2, "O'Brien"), {"Seán"}}, // a quote is part of the name
        {con(1, "Calle Larga 1"), {"Juan"}},
        {con(3, "Málaga"), {"Juan", "Seán"}},
        {con(4, "952000000"), {"Ana"}},
        {con(4, "95200000"), {}},
        {con(5, "málaga"), {"Juan"}},
        {con(6, "111a"), {"Juan"}},
        {con(7, "29001"), {"Juan"}},
        {con(7, "abc"), {}}, // a postcode that is no number finds nothing
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(nombres(buscar_clientes(c.k)), lista(c.esperados))
            << c.k.nombre.toStdString() << c.k.apellidos.toStdString() << c.k.codigo_postal.toStdString();
    }
    // Several criteria must all hold.
    CriteriosCliente k;
    // The "n" alone fits Ana, Juan and Seán; Málaga drops Ana, who is in Nerja, and the surname
    // then leaves only Juan.
    k.nombre = "n";
    k.poblacion = "Málaga";
    EXPECT_EQ(nombres(buscar_clientes(k)), lista({"Juan", "Seán"}));
    k.apellidos = "Pérez Gil";
    EXPECT_EQ(nombres(buscar_clientes(k)), lista({"Juan"}));
}

TEST_F(BusquedasClientes, SacarIdClienteBuscaPorNombreYApellidos)
{
    // The key is the name, a blank and the surname, as the combo shows them, compared without
    // regard to case.
    EXPECT_EQ(sacar_id_cliente("Juan Pérez Gil"), juan);
    EXPECT_EQ(sacar_id_cliente("juan pérez gil"), juan);
    EXPECT_EQ(sacar_id_cliente("Seán O'Brien"), obrien);
    EXPECT_EQ(sacar_id_cliente("Juana Baja"), baja); // inactive clients too
    EXPECT_EQ(sacar_id_cliente("Zoe "), sin_dni);    // Null surname keeps the blank
    EXPECT_EQ(sacar_id_cliente("Zoe"), 0);
    EXPECT_EQ(sacar_id_cliente("No Encontrado"), 0);
    EXPECT_TRUE(mensajes.vistos.empty());

    // An empty name is reported to the user, while a name that is not found returns 0 in silence;
    // both return 0.
    EXPECT_EQ(sacar_id_cliente(QString()), 0);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, "No se ha podido encontrar la información del cliente, vuelva a seleccionarlo");
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);

    // Namesakes: the first row.
    const qint64 otro_juan = nuevo_cliente("Juan", "Pérez Gil");
    // The ids must grow with each insert for the next line to prove that the lower one, the first
    // row, wins.
    EXPECT_LT(juan, otro_juan);
    EXPECT_EQ(sacar_id_cliente("Juan Pérez Gil"), juan);
}

TEST_F(BusquedasClientes, ElComboDeClientesLlevaLosIdsDeLosActivos)
{
    const qint64 otro_juan = nuevo_cliente("Juan", "Pérez Gil");
    // A client without a name is shown as a blank and the surname, which puts it first in the
    // combo.
    const qint64 sin_nombre = nuevo_cliente(QVariant(), "Sola");
    Desplegable combo;
    combo.setEditable(true);
    combo.setEditText("resto");
    rellenar_combo_clientes(&combo);
    rellenar_combo_clientes(&combo); // cleared first: one item per client
    QStringList textos;
    QList<qint64> ids;
    for (int i = 0; i < combo.count(); ++i) {
        textos << combo.itemText(i);
        ids << combo.itemData(i).toLongLong();
    }
    EXPECT_EQ(textos, (QStringList{" Sola", "100%_real Prueba", "Álvaro Ruiz", "Ana Pérez", "Juan Pérez Gil",
                                   "Juan Pérez Gil", "Seán O'Brien", "Zoe "}));
    // The two namesakes have the same text, so only their ids show that the older one is listed
    // first. Juana is absent here too, being inactive.
    EXPECT_EQ(ids, (QList<qint64>{sin_nombre, ciento, alvaro, ana, juan, otro_juan, obrien, sin_dni}));

    // With no active client left the combo must end up empty and not keep the items of the earlier
    // fill.
    ejecutar_sql("update clientes set desactivado = -1");
    rellenar_combo_clientes(&combo);
    EXPECT_EQ(combo.count(), 0);
}

} // namespace
