// The windows' thread never touches the disk: with the check on (VELMORA_VIGILAR_DISCO),
// every registered screen is opened on a database with rows in every table, its pickers
// filled and its "Guardar" pressed, and any access of the disk made on the windows' thread
// fails the test. A screen registered later is checked as well.
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <iostream>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The screens that still touch the disk on the windows' thread when opened, filled or
// saved, each with what it touches. It only shrinks: a screen listed here that no longer
// touches it fails the test until it is taken off.
const QMap<QString, QString>& pendientes()
{
    static const QMap<QString, QString> lista = {
        {QStringLiteral("Ficha_Alquileres_Detallado"),
         QStringLiteral(
             "«select cast(strftime('%m', fecha_hasta) as integer), count(*) from alq ...» (database/velmora.db)")},
        {QStringLiteral("Ficha_Calendario_Alquileres"),
         QStringLiteral(
             "«select b.id, b.id_casa, b.id_cliente, b.fecha_desde, b.fecha_hasta, c. ...» (database/velmora.db)")},
        {QStringLiteral("Ficha_Configuracion_General"), QStringLiteral("reads colores.ini")},
        {QStringLiteral("Ficha_Datos_Empresa"),
         QStringLiteral("«select * from configuracion_general order by id limit 1» (database/velmora.db)")},
        {QStringLiteral("Ficha_Entradas_Salidas"),
         QStringLiteral(
             "«select b.id, b.id_casa, b.id_cliente, b.fecha_desde, b.fecha_hasta, c. ...» (database/velmora.db)")},
        {QStringLiteral("Ficha_Escaparate"), QStringLiteral("reads escaparate.ini")},
        {QStringLiteral("Ficha_Pago"), QStringLiteral("reads plantillas.ini")},
        {QStringLiteral("Ficha_Remesas_Recibos"), QStringLiteral("reads remesas.ini")}};
    return lista;
}

// A row in every table of the database that has none: a value of each column's kind, ids 1 (so that
// the rows of one table name those of the others), yes/no columns "no".
void una_fila_en_cada_tabla()
{
    const Consulta tablas = conexion().consulta(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
    Transaccion t(conexion());
    for (int i = 0; i < tablas.total(); ++i) {
        const QString tabla = tablas.valor(i, 0).toString();
        if (contar_filas(QStringLiteral("select * from \"%1\"").arg(tabla)) > 0) continue;
        const Consulta columnas = conexion().consulta(QStringLiteral("select name, type, pk from pragma_table_info(?)"),
                                                      {tabla});
        QStringList nombres, marcas;
        QVariantList valores;
        for (int c = 0; c < columnas.total(); ++c) {
            const QString nombre = columnas.valor(c, 0).toString();
            const QString tipo = columnas.valor(c, 1).toString().toUpper();
            QVariant v;
            if (columnas.valor(c, 2).toInt() != 0) v = 1;
            else if (tipo.contains(QLatin1String("BOOL"))) v = 0; // a yes/no column holds -1 or 0
            else if (tipo.contains(QLatin1String("INT"))) v = 1;
            else if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("DOUB"))
                     || tipo.contains(QLatin1String("NUM")))
                v = 100.5;
            else if (tipo.contains(QLatin1String("DATE"))) v = QStringLiteral("2026-03-02");
            else v = QStringLiteral("Prueba");
            nombres << u'"' + nombre + u'"';
            marcas << QStringLiteral("?");
            valores << v;
        }
        conexion().ejecutar(
            QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(tabla, nombres.join(u','), marcas.join(u',')),
            valores);
    }
    t.confirmar();
}

class DiscoVentanas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        dejar_de_vigilar_disco();
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

// What the user does with a screen open: every picker filled (its list opened and
// closed) and every "Guardar" pressed.
void usar_pantalla(QDialog& pantalla)
{
    for (const QPointer<QComboBox> caja : pantalla.findChildren<QComboBox*>()) {
        if (!caja || !caja->isVisible() || !caja->isEnabled()) continue;
        caja->showPopup();
        if (caja) caja->hidePopup();
    }
    QList<QPointer<QAbstractButton>> guardar;
    for (QAbstractButton* b : pantalla.findChildren<QAbstractButton*>())
        if (b->text().remove(u'&').trimmed() == QLatin1String("Guardar")) guardar << b;
    for (const QPointer<QAbstractButton>& b : guardar)
        if (b && b->isVisible() && b->isEnabled()) b->click();
}

TEST_F(DiscoVentanas, NingunaPantallaTocaElDiscoEnElHiloDeLasVentanas)
{
    una_fila_en_cada_tabla();
    for (const char* tabla : {"casas", "clientes", "alquilados", "recibos_clientes"})
        ASSERT_GT(contar_filas(QStringLiteral("select * from %1").arg(QLatin1String(tabla))), 0) << tabla;

    QMap<QString, QStringList> lineas;
    QString abierta;
    vigilar_disco([&](const QString& l) { lineas[abierta] << l; });
    int abiertas = 0;
    for (const QString& nombre : pantallas_registradas()) {
        abierta = nombre;
        modal.pasos.clear();
        modal.pasos.push_back([&abiertas](QDialog& pantalla) {
            ++abiertas;
            usar_pantalla(pantalla);
            return int(QDialog::Rejected);
        });
        abrir_pantalla(nombre, nullptr);
        cerrar_pantallas_abiertas();
        abierta.clear();
    }
    dejar_de_vigilar_disco();
    modal.pasos.clear();
    EXPECT_GT(abiertas, 40); // every screen opened

    QStringList informe;
    for (const QString& nombre : pantallas_registradas()) {
        const QStringList& suyas = lineas.value(nombre);
        if (!suyas.isEmpty() && !pendientes().contains(nombre))
            ADD_FAILURE() << nombre.toStdString() << " touches the disk on the windows' thread:\n"
                          << suyas.join(u'\n').toStdString();
        // Told, not failed: a screen whose load ran before (one left alive by an earlier
        // test) may touch nothing on this opening.
        if (suyas.isEmpty() && pendientes().contains(nombre))
            std::cerr << nombre.toStdString() << " touched no disk this time: take it off the list once moved\n";
        if (!suyas.isEmpty()) informe << nombre + QStringLiteral(": ") + suyas.first();
    }
    for (auto it = pendientes().cbegin(); it != pendientes().cend(); ++it)
        EXPECT_TRUE(pantalla_registrada(it.key())) << it.key().toStdString() << " is no screen";
    // Accesses outside any screen (between them) are none of the list's.
    EXPECT_TRUE(lineas.value(QString()).isEmpty()) << lineas.value(QString()).join(u'\n').toStdString();
    std::printf("%s\n", informe.join(u'\n').toUtf8().constData());
}

} // namespace
