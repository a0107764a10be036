#pragma once
// Ficha_Configuracion_General: colours of the HTML pages, currency, tax label,
// decimals, receipts or invoices, and the logo and company pictures.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "settings/ajustes_datos.h"

#include <QImage>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmora {

class Ficha_Configuracion_General : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Configuracion_General(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QGroupBox* Frame_Colores_0 = nullptr;
    QGroupBox* Frame_Colores_1 = nullptr;
    QLabel* Label_Ctitulo = nullptr;
    QLabel* Label_CLetra = nullptr;
    QLabel* Label_CFondo = nullptr;
    QLabel* Label_CLetraDatos = nullptr;
    QLabel* Label_Cbordes = nullptr;
    QPushButton* Command_Guardar_Colores = nullptr;
    QGroupBox* Frame_Moneda = nullptr;
    CajaTexto* Text_Empresa_12 = nullptr; // currency symbol
    Desplegable* Combo_Decimales = nullptr;
    CajaTexto* Text_Impuesto = nullptr;
    QCheckBox* Check_Recibos = nullptr;
    QCheckBox* Check_Facturas = nullptr;
    CajaTexto* Text_Serie = nullptr;
    CajaTexto* Text_Fac_Inicial = nullptr;
    QPushButton* Command_Guardar_Moneda = nullptr;
    QLabel* Label_Imagenes = nullptr;
    CajaTexto* Text_Empresa_11 = nullptr; // company picture path
    QPushButton* Command_Foto_Empresa = nullptr;
    CajaTexto* Text_Empresa_10 = nullptr; // logo path
    QPushButton* Command_Examinar = nullptr;
    QLabel* Logotipo = nullptr;
    QLabel* Label_Nota = nullptr;

    void Label_Ctitulo_Click();
    void Label_CLetraDatos_Click();
    void Label_CLetra_Click();
    void Label_Cbordes_Click();
    void Label_CFondo_Click();
    void Command_Guardar_Colores_Click();
    void Check_Recibos_Click();
    void Check_Facturas_Click();
    void Command_Guardar_Moneda_Click();
    void Command_Examinar_Click();
    void Command_Foto_Empresa_Click();

protected:
    void cargar() override;

private:
    // What the screen shows of the settings, read beside the windows in one go: colores.ini,
    // the currency row, config.ini and the logo, each part's failure kept for its own box.
    struct Lectura;
    static Lectura leer_configuracion();
    void cargar_colores_html(const ColoresHtml& c);
    void cargar_moneda_impuesto(const Lectura& l);
    void cargar_recibos(const Lectura& l);
    void mostrar_logotipo(const QImage& imagen);
    // config.ini's values as the boxes were given them (or last saved); nothing when the
    // file could not be read.
    std::optional<ConfigRecibos> recibos_mostrados;
    // The colours of colores.ini as the swatches were given them (or last saved).
    std::optional<ColoresHtml> colores_mostrados;
    // Colour dialog for one swatch; a chosen colour other than black becomes its
    // background and is handed to `guardar` as a colour number.
    void elegir_color(QLabel* muestra, void (*guardar)(long));
    // File dialog, check and copy of a picture; true when it was copied.
    bool elegir_imagen(CajaTexto* ruta, const QString& nombre);
};

} // namespace velmora
