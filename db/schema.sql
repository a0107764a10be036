-- Velmora template database: every table the program uses, with its columns in order.
-- crear_plantilla runs this file in one transaction at build time; the program never
-- creates or alters a table. No foreign keys: rows may name ids that no longer exist.
-- Declared types are read by the write layer: TEXT, INTEGER, REAL, DATE ('YYYY-MM-DD'),
-- DATETIME ('YYYY-MM-DD HH:MM:SS'), BOOLEAN (-1 yes, 0 no).
-- The program replaces NOCASE on each connection with a comparison that ignores case
-- for accented letters too (core/colacion.h). An index on a NOCASE text column is kept
-- in that order, so only the receipts' month and year carry one, and every connection
-- that writes rows (the program, the update's carry-over, a compaction) registers it.

-- Ordered version of this schema: raise it with every change of a table, column or
-- index. A program opens only a database of its own version, brings an older one
-- up to it and refuses a newer one.
PRAGMA user_version = 2;

-- Properties, each with its owner's data in the same row.
CREATE TABLE casas (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    referencia              TEXT COLLATE NOCASE,
    fecha                   DATETIME,
    nombre                  TEXT COLLATE NOCASE,
    apellidos               TEXT COLLATE NOCASE,
    direccion               TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    codigo_postal           TEXT COLLATE NOCASE,
    dni                     TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    banco                   TEXT COLLATE NOCASE,
    numero_cuenta           TEXT COLLATE NOCASE,
    direccion_casa          TEXT COLLATE NOCASE,
    poblacion_casa          TEXT COLLATE NOCASE,
    provincia_casa          TEXT COLLATE NOCASE,
    codigo_postal_casa      TEXT COLLATE NOCASE,
    m2                      REAL,
    parcela                 REAL,
    tipo                    TEXT COLLATE NOCASE,
    habitaciones            INTEGER,
    baños                   INTEGER,
    aseos                   INTEGER,
    aire_acondicionado      TEXT COLLATE NOCASE,
    garaje                  TEXT COLLATE NOCASE,
    terraza                 TEXT COLLATE NOCASE,
    modo                    TEXT COLLATE NOCASE,
    precio                  REAL,
    comision                REAL,
    fianza                  REAL,
    reserva                 REAL,
    retencion               REAL,
    impuesto_text           TEXT COLLATE NOCASE,
    impuesto                REAL,
    notas                   TEXT COLLATE NOCASE,
    estado                  TEXT COLLATE NOCASE,
    certificado_energetico  TEXT COLLATE NOCASE,
    estado_civil            TEXT COLLATE NOCASE
);

-- Rental seasons shared by all properties.
CREATE TABLE temporadas_alquiler (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    temporada               TEXT COLLATE NOCASE
);

-- Price of one property in one season.
CREATE TABLE info_temporadas_alquiler (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_temporada            INTEGER,
    id_casa                 INTEGER,
    importe                 REAL
);
CREATE INDEX idx_info_temporadas_alquiler_casa ON info_temporadas_alquiler (id_casa, id_temporada);

-- Inventory of a property (at most one row per property).
CREATE TABLE inventarios (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    electrodomesticos       TEXT COLLATE NOCASE,
    mobiliario              TEXT COLLATE NOCASE,
    observaciones           TEXT COLLATE NOCASE
);
CREATE INDEX idx_inventarios_id_casa ON inventarios (id_casa);

-- Clients: personal and bank data, and what they are looking for.
CREATE TABLE clientes (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha                   DATE,
    nombre                  TEXT COLLATE NOCASE,
    apellidos               TEXT COLLATE NOCASE,
    direccion               TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    DNI                     TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    codigo_postal           TEXT COLLATE NOCASE,
    fecha_nac               TEXT COLLATE NOCASE,
    nacionalidad            TEXT COLLATE NOCASE,
    estado_civil            TEXT COLLATE NOCASE,
    hijos                   TEXT COLLATE NOCASE,
    trabajo_actual          TEXT COLLATE NOCASE,
    nomina                  TEXT COLLATE NOCASE,
    sueldo                  TEXT COLLATE NOCASE,
    antiguedad              TEXT COLLATE NOCASE,
    sueldo_adicional        TEXT COLLATE NOCASE,
    motivo                  TEXT COLLATE NOCASE,
    notas                   TEXT COLLATE NOCASE,
    desactivado             BOOLEAN NOT NULL DEFAULT 0 CHECK (desactivado IN (-1, 0)),
    banco                   TEXT COLLATE NOCASE,
    cuenta                  TEXT COLLATE NOCASE,
    bic                     TEXT COLLATE NOCASE,
    PagoRecibo              INTEGER NOT NULL DEFAULT 0 CHECK (PagoRecibo IN (0, 1)),
    modo                    TEXT COLLATE NOCASE,
    tipo                    TEXT COLLATE NOCASE,
    p_poblacion             TEXT COLLATE NOCASE,
    m2                      TEXT COLLATE NOCASE,
    habitaciones            TEXT COLLATE NOCASE,
    baños                   TEXT COLLATE NOCASE,
    precio                  TEXT COLLATE NOCASE,
    aire                    INTEGER NOT NULL DEFAULT 0 CHECK (aire IN (0, 1)),
    garaje                  INTEGER NOT NULL DEFAULT 0 CHECK (garaje IN (0, 1)),
    terraza                 INTEGER NOT NULL DEFAULT 0 CHECK (terraza IN (0, 1)),
    fecha_desde             DATE,
    fecha_hasta             DATE,
    interesado              TEXT COLLATE NOCASE,
    descartados             TEXT COLLATE NOCASE
);

-- Current rentals: at most one per property.
CREATE TABLE alquilados (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    modo                    TEXT COLLATE NOCASE,
    importe                 REAL,
    importe_propietario     REAL,
    fecha_desde             DATE,
    fecha_hasta             DATE
);
CREATE INDEX idx_alquilados_id_casa ON alquilados (id_casa);
CREATE INDEX idx_alquilados_id_cliente ON alquilados (id_cliente);
CREATE INDEX idx_alquilados_fecha_hasta ON alquilados (fecha_hasta);
CREATE INDEX idx_alquilados_fecha_desde ON alquilados (fecha_desde);

-- Current reservations: any number per property.
CREATE TABLE reservas (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    modo                    TEXT COLLATE NOCASE,
    importe                 REAL,
    importe_propietario     REAL,
    fecha_desde             DATE,
    fecha_hasta             DATE
);
CREATE INDEX idx_reservas_id_casa ON reservas (id_casa);
CREATE INDEX idx_reservas_id_cliente ON reservas (id_cliente);
CREATE INDEX idx_reservas_fecha_hasta ON reservas (fecha_hasta);
CREATE INDEX idx_reservas_fecha_desde ON reservas (fecha_desde);

-- Past rentals, moved here at start-up once their stay has ended (no amounts).
CREATE TABLE historico_alquilados (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    modo                    TEXT COLLATE NOCASE,
    fecha_desde             DATE,
    fecha_hasta             DATE
);
CREATE INDEX idx_historico_alquilados_id_casa ON historico_alquilados (id_casa);
CREATE INDEX idx_historico_alquilados_fecha_hasta ON historico_alquilados (fecha_hasta);
CREATE INDEX idx_historico_alquilados_fecha_desde ON historico_alquilados (fecha_desde);
CREATE INDEX idx_historico_alquilados_id_cliente ON historico_alquilados (id_cliente);

-- Past reservations, moved here at start-up once their stay has ended (no amounts).
CREATE TABLE historico_reservas (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    modo                    TEXT COLLATE NOCASE,
    fecha_desde             DATE,
    fecha_hasta             DATE
);
CREATE INDEX idx_historico_reservas_id_casa ON historico_reservas (id_casa);
CREATE INDEX idx_historico_reservas_fecha_hasta ON historico_reservas (fecha_hasta);
CREATE INDEX idx_historico_reservas_fecha_desde ON historico_reservas (fecha_desde);
CREATE INDEX idx_historico_reservas_id_cliente ON historico_reservas (id_cliente);

-- Client receipts and invoices, one per property, month and year (n_factura 0 = plain receipt).
CREATE TABLE recibos_clientes (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    id_pagos                INTEGER,
    fecha                   DATETIME,
    serie                   TEXT COLLATE NOCASE,
    n_factura               INTEGER NOT NULL DEFAULT 0,
    mes                     TEXT COLLATE NOCASE,
    año                     TEXT COLLATE NOCASE,
    nombre                  TEXT COLLATE NOCASE,
    apellidos               TEXT COLLATE NOCASE,
    concepto                TEXT COLLATE NOCASE,
    direccion_casa          TEXT COLLATE NOCASE,
    importe                 REAL,
    pago_adicional          REAL,
    pago_adicional1         REAL,
    pago_adicional2         REAL,
    comision                REAL,
    fianza                  REAL,
    text_otros              TEXT COLLATE NOCASE,
    text_otros1             TEXT COLLATE NOCASE,
    otros_pagos             REAL,
    importe_total           REAL,
    porcentaje_retencion    REAL,
    retencion               REAL,
    iva                     REAL,
    total                   REAL,
    cobrado                 BOOLEAN NOT NULL DEFAULT 0 CHECK (cobrado IN (-1, 0)),
    plantilla               TEXT COLLATE NOCASE
);
CREATE INDEX idx_recibos_clientes_id_casa ON recibos_clientes (id_casa);
CREATE INDEX idx_recibos_clientes_id_cliente ON recibos_clientes (id_cliente);
CREATE INDEX idx_recibos_clientes_periodo ON recibos_clientes ("año", mes);
CREATE INDEX idx_recibos_clientes_cobrado ON recibos_clientes (cobrado, "año", mes);
CREATE INDEX idx_recibos_clientes_fecha ON recibos_clientes (fecha);

-- Payments from the agency to a property's owner, per month and year.
CREATE TABLE recibos_propietarios (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    fecha                   DATETIME,
    mes                     TEXT COLLATE NOCASE,
    año                     TEXT COLLATE NOCASE,
    concepto                TEXT COLLATE NOCASE,
    direccion_casa          TEXT COLLATE NOCASE,
    importe                 REAL,
    pago_adicional          REAL,
    pago_adicional1         REAL,
    pago_adicional2         REAL,
    total                   REAL,
    comision                REAL,
    fianza                  REAL,
    text_otros              TEXT COLLATE NOCASE,
    text_otros1             TEXT COLLATE NOCASE,
    otros_pagos             REAL,
    pagado                  BOOLEAN NOT NULL DEFAULT 0 CHECK (pagado IN (-1, 0)),
    pagado_banco            BOOLEAN NOT NULL DEFAULT 0 CHECK (pagado_banco IN (-1, 0)),
    banco                   TEXT COLLATE NOCASE,
    numero_cuenta           TEXT COLLATE NOCASE,
    plantilla               TEXT COLLATE NOCASE
);
CREATE INDEX idx_recibos_propietarios_id_casa ON recibos_propietarios (id_casa);
CREATE INDEX idx_recibos_propietarios_periodo ON recibos_propietarios ("año", mes);
CREATE INDEX idx_recibos_propietarios_pagado ON recibos_propietarios (pagado, "año", mes);

-- Expenses of a property, paid by the owner or by the client.
CREATE TABLE gastos_generales (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    fecha                   DATE,
    titulo                  TEXT COLLATE NOCASE,
    concepto                TEXT COLLATE NOCASE,
    precio                  REAL,
    pagado_propietario      BOOLEAN NOT NULL DEFAULT 0 CHECK (pagado_propietario IN (-1, 0)),
    pagado_cliente          BOOLEAN NOT NULL DEFAULT 0 CHECK (pagado_cliente IN (-1, 0))
);
CREATE INDEX idx_gastos_generales_id_casa ON gastos_generales (id_casa);

-- Contracts generated from a template for a property (id_contrato = modelo_contratos.id).
CREATE TABLE contratos (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    id_alquiler             INTEGER,
    id_contrato             INTEGER
);
CREATE INDEX idx_contratos_id_casa ON contratos (id_casa);

-- Contract templates: RTF text with &&&Field&&& merge markers.
CREATE TABLE modelo_contratos (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre                  TEXT COLLATE NOCASE,
    contenido               TEXT COLLATE NOCASE
);

-- Agency data and general settings, kept in a single row.
CREATE TABLE configuracion_general (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre                  TEXT COLLATE NOCASE,
    direccion               TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    nif                     TEXT COLLATE NOCASE,
    cp                      TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    telefono1               TEXT COLLATE NOCASE,
    fax                     TEXT COLLATE NOCASE,
    "e-mail"                TEXT COLLATE NOCASE,
    web                     TEXT COLLATE NOCASE,
    simbolo                 TEXT COLLATE NOCASE,
    decimales               INTEGER,
    impuesto                TEXT COLLATE NOCASE
);

-- Appointments; fecha_cita is the reminder day (appointment day minus recordar days).
CREATE TABLE citas (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha                   DATETIME,
    fecha_cita              DATE,
    hora                    TEXT COLLATE NOCASE,
    cliente                 TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    id_casa                 INTEGER,
    motivo                  TEXT COLLATE NOCASE,
    motivo_text             TEXT COLLATE NOCASE,
    observaciones           TEXT COLLATE NOCASE,
    recordar                INTEGER
);
CREATE INDEX idx_citas_fecha_cita ON citas (fecha_cita);

-- Log of telephone calls.
CREATE TABLE llamadas (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha                   DATE,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    nombre                  TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    movil                   TEXT COLLATE NOCASE,
    notas                   TEXT COLLATE NOCASE
);
-- The list shows the newest calls first (fecha desc, id desc): read backwards, the index
-- gives that order (id is the row's key), so the first rows come without sorting the table.
CREATE INDEX idx_llamadas_fecha ON llamadas (fecha);

-- Dated notices about a property, due on fecha_aviso.
CREATE TABLE avisos (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    id_casa                 INTEGER,
    id_cliente              INTEGER,
    fecha                   DATE,
    fecha_aviso             DATE,
    motivo                  TEXT COLLATE NOCASE,
    observaciones           TEXT COLLATE NOCASE,
    estado                  TEXT COLLATE NOCASE
);
CREATE INDEX idx_avisos_fecha_aviso ON avisos (fecha_aviso);

-- Editable option lists of the combo boxes (Combo_Tipo, Combo_Certificado); seeded at start-up.
CREATE TABLE menu_combos (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_combo            TEXT COLLATE NOCASE,
    texto_combo             TEXT COLLATE NOCASE
);

-- Directory of useful telephone numbers and addresses.
CREATE TABLE guia_telefono (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre                  TEXT COLLATE NOCASE,
    direccion               TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    codigo_postal           TEXT COLLATE NOCASE,
    dni                     TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    movil                   TEXT COLLATE NOCASE,
    fax                     TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    web                     TEXT COLLATE NOCASE,
    notas                   TEXT COLLATE NOCASE
);

-- Towns, each under a province named by text.
CREATE TABLE poblaciones (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE
);

-- Provinces.
CREATE TABLE provincias (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    provincia               TEXT COLLATE NOCASE
);

-- Agency name and contact line printed by two shop-window sheets; no screen writes it.
CREATE TABLE datos_empresa (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre                  TEXT COLLATE NOCASE,
    direccion               TEXT COLLATE NOCASE,
    poblacion               TEXT COLLATE NOCASE,
    provincia               TEXT COLLATE NOCASE,
    telefono                TEXT COLLATE NOCASE,
    fax                     TEXT COLLATE NOCASE,
    email                   TEXT COLLATE NOCASE,
    web                     TEXT COLLATE NOCASE
);

-- The 50 Spanish provinces plus Ceuta and Melilla.
INSERT INTO provincias (provincia) VALUES
    ('A Coruña'),
    ('Álava'),
    ('Albacete'),
    ('Alicante'),
    ('Almería'),
    ('Asturias'),
    ('Ávila'),
    ('Badajoz'),
    ('Barcelona'),
    ('Bizkaia'),
    ('Burgos'),
    ('Cáceres'),
    ('Cádiz'),
    ('Cantabria'),
    ('Castellón'),
    ('Ceuta'),
    ('Ciudad Real'),
    ('Córdoba'),
    ('Cuenca'),
    ('Gipuzkoa'),
    ('Girona'),
    ('Granada'),
    ('Guadalajara'),
    ('Huelva'),
    ('Huesca'),
    ('Illes Balears'),
    ('Jaén'),
    ('La Rioja'),
    ('Las Palmas'),
    ('León'),
    ('Lleida'),
    ('Lugo'),
    ('Madrid'),
    ('Málaga'),
    ('Melilla'),
    ('Murcia'),
    ('Navarra'),
    ('Ourense'),
    ('Palencia'),
    ('Pontevedra'),
    ('Salamanca'),
    ('Santa Cruz de Tenerife'),
    ('Segovia'),
    ('Sevilla'),
    ('Soria'),
    ('Tarragona'),
    ('Teruel'),
    ('Toledo'),
    ('Valencia'),
    ('Valladolid'),
    ('Zamora'),
    ('Zaragoza');
