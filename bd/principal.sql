-- Main file Corvalin.mdb: catalogues and everything that does not belong to one year.
-- The program names the columns it writes and reads; a column added at the end is left alone.
-- Amounts are REAL and refuse text; dates are yyyy-mm-dd text; NITs and names compare without case.

CREATE TABLE departamento (
  codigo_departamento INTEGER NOT NULL PRIMARY KEY,
  departamento        TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE municipio (
  codigo_municipio INTEGER NOT NULL,
  codigo_depto     INTEGER NOT NULL,
  municipio        TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (codigo_depto, codigo_municipio)
);

CREATE TABLE periodo_anual (
  codigo_periodo INTEGER NOT NULL PRIMARY KEY,
  periodo        TEXT NOT NULL UNIQUE
);

CREATE TABLE agente_retenedor (
  nit_agente       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  nombre_agente    TEXT COLLATE NOCASE,
  calle_agente     TEXT COLLATE NOCASE,
  casa_agente      TEXT COLLATE NOCASE,
  apto_agente      TEXT COLLATE NOCASE,
  zona_agente      REAL CHECK (typeof(zona_agente) IN ('integer', 'real', 'null')),
  colonia_agente   TEXT COLLATE NOCASE,
  municipio_agente INTEGER CHECK (typeof(municipio_agente) IN ('integer', 'null')),
  depto_agente     INTEGER CHECK (typeof(depto_agente) IN ('integer', 'null')),
  telefonos_agente TEXT COLLATE NOCASE,
  fax_agente       TEXT COLLATE NOCASE,
  postal_agente    TEXT COLLATE NOCASE,
  email_agente     TEXT COLLATE NOCASE
);

CREATE TABLE sujeto_retencion (
  nit_sujeto       TEXT COLLATE NOCASE NOT NULL,
  nit_agente       TEXT COLLATE NOCASE NOT NULL,
  nombre_sujeto    TEXT COLLATE NOCASE,
  calle_sujeto     TEXT COLLATE NOCASE,
  casa_sujeto      TEXT COLLATE NOCASE,
  apto_sujeto      TEXT COLLATE NOCASE,
  zona_sujeto      REAL CHECK (typeof(zona_sujeto) IN ('integer', 'real', 'null')),
  colonia_sujeto   TEXT COLLATE NOCASE,
  municipio_sujeto INTEGER CHECK (typeof(municipio_sujeto) IN ('integer', 'null')),
  depto_sujeto     INTEGER CHECK (typeof(depto_sujeto) IN ('integer', 'null')),
  telefonos_sujeto TEXT COLLATE NOCASE,
  fax_sujeto       TEXT COLLATE NOCASE,
  postal_sujeto    TEXT COLLATE NOCASE,
  email_sujeto     TEXT COLLATE NOCASE,
  finicio_sujeto   TEXT CHECK (finicio_sujeto IS NULL OR finicio_sujeto GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  ffin_sujeto      TEXT CHECK (ffin_sujeto IS NULL OR ffin_sujeto GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  PRIMARY KEY (nit_sujeto, nit_agente)
);

CREATE TABLE proveedor (
  nit_proveedor    TEXT COLLATE NOCASE NOT NULL,
  nombre_proveedor TEXT COLLATE NOCASE,
  nit_agente       TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (nit_proveedor, nit_agente)
);

CREATE TABLE otro_patrono (
  nit_otro_patrono TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  nombre_patrono   TEXT COLLATE NOCASE
);

CREATE TABLE rango_correlativo (
  de            INTEGER CHECK (typeof(de) IN ('integer', 'null')),
  a             INTEGER CHECK (typeof(a) IN ('integer', 'null')),
  no_resol      TEXT COLLATE NOCASE,
  fecha_ingreso TEXT CHECK (fecha_ingreso IS NULL OR fecha_ingreso GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  actual        INTEGER CHECK (typeof(actual) IN ('integer', 'null')),
  status        TEXT COLLATE NOCASE,
  nit_agente    TEXT COLLATE NOCASE
);

-- Form numbers: the last one issued, one row. Incremented in a write transaction, so a number
-- is never issued twice, also after a crash or from two programs at once.
CREATE TABLE contador_formulario (
  ultimo INTEGER NOT NULL CHECK (typeof(ultimo) = 'integer' AND ultimo >= 0 AND ultimo <= 2147483647)
);
INSERT INTO contador_formulario (ultimo) VALUES (0);
