/*
 * Shows whether this run works with a network database and lets the user choose one for the next
 * start or drop it. The state shown comes from g_rutas, while the buttons only write or delete the
 * stored choice, so the running program keeps its database until it is started again. Browsing
 * puts a path in Text_Ruta and records in rechazada_ whether it was refused; saving relies on
 * both, so the two must change together. Saving ends the program, switching off does not.
 */
#include "settings/ficha_configurar_red.h"

#include "core/controles.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "settings/ajustes_datos.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

// The function object is a static local handed out by reference, so one assigned through it stays
// in place for later calls.
std::function<void()>& Ficha_Configurar_Red::terminar_programa()
{
    static std::function<void()> f = [] {
        // The connection is closed first because exit() only asks the event loop to stop; the loop
        // ends after control has returned to it.
        conexion().cerrar();
        QCoreApplication::exit(0);
    };
    return f;
}

Ficha_Configurar_Red::Ficha_Configurar_Red(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Configurar_Red"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    Label_Red = crear_etiqueta(c, QStringLiteral("Label_Red"), QStringLiteral("Configuración de Red"), 75, 60, 14535,
                               375);
    Label_Red->setAlignment(Qt::AlignCenter);
    Label_Red->setFont(letra(QStringLiteral("Segoe UI"), 11.25, true));
    crear_etiqueta(c, QStringLiteral("Label_Empresa_12"), QStringLiteral("Ruta:"), 4140, 570, 555, 285)
        ->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    Text_Ruta = crear_control<CajaTexto>(c, QStringLiteral("Text_Ruta"), 4725, 555, 4875, 330);
    // Disabled so that no path can be typed: the text comes from g_rutas or from the file dialog,
    // and that keeps rechazada_ in step with it.
    Text_Ruta->setEnabled(false);
    Command_Examinar_Base = crear_boton(c, QStringLiteral("Command_Examinar_Base"),
                                        QStringLiteral("Examinar Base de Datos"), 9675, 555, 2310, 330);
    crear_etiqueta(c, QStringLiteral("Label_Empresa_15"), QStringLiteral("Estado de la Red:"), 2955, 1020, 1830, 315)
        ->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    Label_Estado_Red = crear_etiqueta(c, QStringLiteral("Label_Estado_Red"), QString(), 4740, 1035, 4485, 255);
    Command_Guardar_Base = crear_boton(c, QStringLiteral("Command_Guardar_Base"), QStringLiteral("Guardar"), 5790, 1500,
                                       1785, 450);
    Command_Desactivar = crear_boton(c, QStringLiteral("Command_Desactivar"), QStringLiteral("Desactivar Red"), 7725,
                                     1500, 1785, 450);
    connect(Command_Examinar_Base, &QPushButton::clicked, this, &Ficha_Configurar_Red::Command_Examinar_Base_Click);
    connect(Command_Guardar_Base, &QPushButton::clicked, this, &Ficha_Configurar_Red::Command_Guardar_Base_Click);
    connect(Command_Desactivar, &QPushButton::clicked, this, &Ficha_Configurar_Red::Command_Desactivar_Click);
}

void Ficha_Configurar_Red::cargar()
{
    pintar_control(Command_Examinar_Base, g_paleta.color_resalte);
    pintar_control(Command_Guardar_Base, g_paleta.color_resalte);
    pintar_control(Command_Desactivar, g_paleta.color_borrar);
    mostrar_estado_red();
}

void Ficha_Configurar_Red::mostrar_estado_red()
{
    if (!g_rutas.base_datos_red.isEmpty()) {
        Text_Ruta->setText(g_rutas.base_datos_red);
        Label_Estado_Red->setText(QStringLiteral("Activada"));
    } else {
        Label_Estado_Red->setText(QStringLiteral("Desactivada"));
    }
}

void Ficha_Configurar_Red::Command_Examinar_Base_Click()
{
    Text_Ruta->setText(dialogos().abrir_fichero(this, QStringLiteral("Examinar Base de Datos"), QString(),
                                                QStringLiteral("Bases de Datos (*.db)")));
    // Cleared before the empty test, so a refusal does not outlive the path it was given for. An
    // empty path needs no flag, since saving tests for it separately.
    rechazada_ = false;
    if (Text_Ruta->text().isEmpty()) return;
    if (!es_base_datos(Text_Ruta->text())) {
        // The refused path stays visible in the box, so this flag is what keeps
        // Command_Guardar_Base_Click from storing it.
        rechazada_ = true;
        mensaje(QStringLiteral("No es una base de datos válida."), Botones::Aceptar, Icono::Critico);
        Label_Estado_Red->setText(QStringLiteral("Base de Datos Incorrecta"));
    }
}

void Ficha_Configurar_Red::Command_Guardar_Base_Click()
{
    const QString ruta = Text_Ruta->text();
    if (ruta.isEmpty() || rechazada_) {
        mensaje(QStringLiteral("Examine una base de datos para poder almacenarla"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The data folder is worked out before anything is written; when none is found the stored
    // choice stays as it was.
    const QString carpeta = carpeta_datos_de(ruta);
    if (carpeta.isEmpty()) {
        mensaje(QStringLiteral("La base de datos no es válida."), Botones::Aceptar, Icono::Critico);
        return;
    }
    try {
        // Both strings are captured by value, so the work has its own copies and does not read the
        // text box. If it fails, the return below skips the message and the program keeps running.
        guardar_aparte([ruta, carpeta] { escribir_fichero_red(ruta, carpeta); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La red ha sido activada, se reiniciará el programa, vuelva a ejecutarlo."),
            Botones::Aceptar, Icono::Informacion);
    // The first pair of parentheses fetches the stored function and the second one calls it, after
    // the user has closed the message.
    terminar_programa()();
}

void Ficha_Configurar_Red::Command_Desactivar_Click()
{
    try {
        // Neither g_rutas nor the open connection is touched here, which is why the label asks for
        // a restart instead of going back to the plain state text.
        guardar_aparte([] { borrar_fichero_red(); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La red ha sido desactivada"), Botones::Aceptar, Icono::Informacion);
    Label_Estado_Red->setText(QStringLiteral("Red Desactivada, reinicie el programa."));
}

} // namespace velmora
