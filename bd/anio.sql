-- Year file corvalin<yy>.mdb: everything of one year.
-- The program names the columns it writes and reads; a column added at the end is left alone.
-- Amounts are REAL and refuse text; dates are yyyy-mm-dd text; NITs compare without case.

-- Former employers of an employee with an agent.
CREATE TABLE expatrono (
  nitagente TEXT COLLATE NOCASE NOT NULL,
  nitsujeto TEXT COLLATE NOCASE NOT NULL,
  nitexpatrono TEXT COLLATE NOCASE NOT NULL,
  nombreexpatrono TEXT COLLATE NOCASE,
  rentaneta REAL CHECK (typeof(rentaneta) IN ('integer', 'real', 'null')),
  retencion REAL CHECK (typeof(retencion) IN ('integer', 'real', 'null')),
  fechadesde TEXT CHECK (fechadesde IS NULL OR fechadesde GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  fechahasta TEXT CHECK (fechahasta IS NULL OR fechahasta GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  PRIMARY KEY (nitagente, nitsujeto, nitexpatrono)
);

-- Projected declaration; retencion_mensaul is spelt so on purpose.
CREATE TABLE proyectada (
  nit_sujeto TEXT COLLATE NOCASE NOT NULL,
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  renta_neta REAL CHECK (typeof(renta_neta) IN ('integer', 'real', 'null')),
  total_renta_neta REAL CHECK (typeof(total_renta_neta) IN ('integer', 'real', 'null')),
  deduccion_personal REAL CHECK (typeof(deduccion_personal) IN ('integer', 'real', 'null')),
  deduccion_cuotas REAL CHECK (typeof(deduccion_cuotas) IN ('integer', 'real', 'null')),
  primas_seguros REAL CHECK (typeof(primas_seguros) IN ('integer', 'real', 'null')),
  cuotas_pensiones REAL CHECK (typeof(cuotas_pensiones) IN ('integer', 'real', 'null')),
  otras_deducciones REAL CHECK (typeof(otras_deducciones) IN ('integer', 'real', 'null')),
  otros_gastos REAL CHECK (typeof(otros_gastos) IN ('integer', 'real', 'null')),
  total_deducciones REAL CHECK (typeof(total_deducciones) IN ('integer', 'real', 'null')),
  renta_imponible REAL CHECK (typeof(renta_imponible) IN ('integer', 'real', 'null')),
  impuesto_anual_pagar REAL CHECK (typeof(impuesto_anual_pagar) IN ('integer', 'real', 'null')),
  credito_estimado_iva REAL CHECK (typeof(credito_estimado_iva) IN ('integer', 'real', 'null')),
  impuesto_anual_retencion REAL CHECK (typeof(impuesto_anual_retencion) IN ('integer', 'real', 'null')),
  retencion_mensaul REAL CHECK (typeof(retencion_mensaul) IN ('integer', 'real', 'null')),
  NoFormulario REAL CHECK (typeof(NoFormulario) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_sujeto, nit_agente)
);

-- Other employers' net income of a declaration: status P projection, A update, D final.
CREATE TABLE otro_patrono_proye (
  nit_sujeto TEXT COLLATE NOCASE NOT NULL,
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  nit_otro_patrono TEXT COLLATE NOCASE,
  renta_neta REAL CHECK (typeof(renta_neta) IN ('integer', 'real', 'null')),
  status TEXT COLLATE NOCASE
);

-- Planned monthly withholding.
CREATE TABLE retenciones (
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  nit_retenido TEXT COLLATE NOCASE NOT NULL,
  mes INTEGER CHECK (typeof(mes) IN ('integer', 'null')) NOT NULL,
  retencion_mensual REAL CHECK (typeof(retencion_mensual) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_agente, nit_retenido, mes)
);

-- Updated declaration.
CREATE TABLE actualizada (
  nit_sujeto TEXT COLLATE NOCASE NOT NULL,
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  renta_neta REAL CHECK (typeof(renta_neta) IN ('integer', 'real', 'null')),
  total_renta_neta REAL CHECK (typeof(total_renta_neta) IN ('integer', 'real', 'null')),
  deduccion_personal REAL CHECK (typeof(deduccion_personal) IN ('integer', 'real', 'null')),
  deduccion_cuotas REAL CHECK (typeof(deduccion_cuotas) IN ('integer', 'real', 'null')),
  primas_seguros REAL CHECK (typeof(primas_seguros) IN ('integer', 'real', 'null')),
  gastos_medicos REAL CHECK (typeof(gastos_medicos) IN ('integer', 'real', 'null')),
  cuotas_pensiones REAL CHECK (typeof(cuotas_pensiones) IN ('integer', 'real', 'null')),
  otras_deducciones REAL CHECK (typeof(otras_deducciones) IN ('integer', 'real', 'null')),
  otros_gastos REAL CHECK (typeof(otros_gastos) IN ('integer', 'real', 'null')),
  total_deducciones REAL CHECK (typeof(total_deducciones) IN ('integer', 'real', 'null')),
  renta_imponible REAL CHECK (typeof(renta_imponible) IN ('integer', 'real', 'null')),
  impuesto_anual_pagar REAL CHECK (typeof(impuesto_anual_pagar) IN ('integer', 'real', 'null')),
  credito_estimado_iva REAL CHECK (typeof(credito_estimado_iva) IN ('integer', 'real', 'null')),
  impuesto_anual_retencion REAL CHECK (typeof(impuesto_anual_retencion) IN ('integer', 'real', 'null')),
  retencion_mensual REAL CHECK (typeof(retencion_mensual) IN ('integer', 'real', 'null')),
  Mes_Act INTEGER CHECK (typeof(Mes_Act) IN ('integer', 'null')),
  NoFormulario REAL CHECK (typeof(NoFormulario) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_sujeto, nit_agente)
);

-- Final declaration; status G once the employee's certificate exists.
CREATE TABLE definitiva (
  nit_sujeto TEXT COLLATE NOCASE NOT NULL,
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  renta_neta REAL CHECK (typeof(renta_neta) IN ('integer', 'real', 'null')),
  total_renta_neta REAL CHECK (typeof(total_renta_neta) IN ('integer', 'real', 'null')),
  deduccion_personal REAL CHECK (typeof(deduccion_personal) IN ('integer', 'real', 'null')),
  deduccion_cuotas REAL CHECK (typeof(deduccion_cuotas) IN ('integer', 'real', 'null')),
  primas_seguros REAL CHECK (typeof(primas_seguros) IN ('integer', 'real', 'null')),
  gastos_medicos REAL CHECK (typeof(gastos_medicos) IN ('integer', 'real', 'null')),
  cuotas_pensiones REAL CHECK (typeof(cuotas_pensiones) IN ('integer', 'real', 'null')),
  otras_deducciones REAL CHECK (typeof(otras_deducciones) IN ('integer', 'real', 'null')),
  otros_gastos REAL CHECK (typeof(otros_gastos) IN ('integer', 'real', 'null')),
  total_deducciones REAL CHECK (typeof(total_deducciones) IN ('integer', 'real', 'null')),
  renta_imponible REAL CHECK (typeof(renta_imponible) IN ('integer', 'real', 'null')),
  impuesto_anual_pagar REAL CHECK (typeof(impuesto_anual_pagar) IN ('integer', 'real', 'null')),
  credito_por_iva REAL CHECK (typeof(credito_por_iva) IN ('integer', 'real', 'null')),
  impuesto_anual_definitivo REAL CHECK (typeof(impuesto_anual_definitivo) IN ('integer', 'real', 'null')),
  menos_otros_creditos REAL CHECK (typeof(menos_otros_creditos) IN ('integer', 'real', 'null')),
  subtotal REAL CHECK (typeof(subtotal) IN ('integer', 'real', 'null')),
  menos_retenciones_practicadas REAL CHECK (typeof(menos_retenciones_practicadas) IN ('integer', 'real', 'null')),
  impuesto_a_retener REAL CHECK (typeof(impuesto_a_retener) IN ('integer', 'real', 'null')),
  impuesto_retenido_exceso REAL CHECK (typeof(impuesto_retenido_exceso) IN ('integer', 'real', 'null')),
  VALOR_CONSTANCIA REAL CHECK (typeof(VALOR_CONSTANCIA) IN ('integer', 'real', 'null')),
  status TEXT COLLATE NOCASE,
  NoFormulario REAL CHECK (typeof(NoFormulario) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_sujeto, nit_agente)
);

-- General-regime withholding certificates.
CREATE TABLE retencion_mercantil (
  nit_agente TEXT COLLATE NOCASE,
  mes INTEGER CHECK (typeof(mes) IN ('integer', 'null')),
  anio INTEGER CHECK (typeof(anio) IN ('integer', 'null')),
  nit_proveedor TEXT COLLATE NOCASE,
  correlativo_utilizado INTEGER CHECK (typeof(correlativo_utilizado) IN ('integer', 'null')),
  actividad INTEGER CHECK (typeof(actividad) IN ('integer', 'null')),
  concepto INTEGER CHECK (typeof(concepto) IN ('integer', 'null')),
  tarifa REAL CHECK (typeof(tarifa) IN ('integer', 'real', 'null')),
  monto REAL CHECK (typeof(monto) IN ('integer', 'real', 'null')),
  impuesto REAL CHECK (typeof(impuesto) IN ('integer', 'real', 'null')),
  fecha_constancia TEXT
);

-- Salaried employees' certificates.
CREATE TABLE retencion_asalariado (
  nit_agente TEXT COLLATE NOCASE,
  nit_sujeto TEXT COLLATE NOCASE,
  correlativo_utilizado INTEGER CHECK (typeof(correlativo_utilizado) IN ('integer', 'null')),
  renta_imponible REAL CHECK (typeof(renta_imponible) IN ('integer', 'real', 'null')),
  credito_por_iva REAL CHECK (typeof(credito_por_iva) IN ('integer', 'real', 'null')),
  VALOR_CONSTANCIA REAL CHECK (typeof(VALOR_CONSTANCIA) IN ('integer', 'real', 'null')),
  fecha_constancia TEXT
);

-- Monthly annex of general-regime certificates.
CREATE TABLE maestro_anexo (
  nit_agente TEXT COLLATE NOCASE,
  anio INTEGER CHECK (typeof(anio) IN ('integer', 'null')),
  mes INTEGER CHECK (typeof(mes) IN ('integer', 'null')),
  TOTAL_BASE REAL CHECK (typeof(TOTAL_BASE) IN ('integer', 'real', 'null')),
  TOTAL_IMPUESTO REAL CHECK (typeof(TOTAL_IMPUESTO) IN ('integer', 'real', 'null')),
  NO_FORMULARIO REAL CHECK (typeof(NO_FORMULARIO) IN ('integer', 'real', 'null'))
);

-- Certificates of an annex.
CREATE TABLE detalle_anexo (
  nit_agente TEXT COLLATE NOCASE,
  mes INTEGER CHECK (typeof(mes) IN ('integer', 'null')),
  anio INTEGER CHECK (typeof(anio) IN ('integer', 'null')),
  NIT_PROVEEDOR TEXT COLLATE NOCASE,
  ACTIVIDAD INTEGER CHECK (typeof(ACTIVIDAD) IN ('integer', 'null')),
  CONCEPTO INTEGER CHECK (typeof(CONCEPTO) IN ('integer', 'null')),
  TARIFA REAL CHECK (typeof(TARIFA) IN ('integer', 'real', 'null')),
  BASE REAL CHECK (typeof(BASE) IN ('integer', 'real', 'null')),
  IMPUESTO REAL CHECK (typeof(IMPUESTO) IN ('integer', 'real', 'null')),
  CORRELATIVO INTEGER CHECK (typeof(CORRELATIVO) IN ('integer', 'null')),
  NO_FORMULARIO REAL CHECK (typeof(NO_FORMULARIO) IN ('integer', 'real', 'null'))
);

-- Stored form 108.
CREATE TABLE conciliacion_anual (
  nit_agente TEXT COLLATE NOCASE,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  fecha_fin_periodo TEXT CHECK (fecha_fin_periodo IS NULL OR fecha_fin_periodo GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
  suma_renta_neta REAL CHECK (typeof(suma_renta_neta) IN ('integer', 'real', 'null')),
  suma_renta_imp REAL CHECK (typeof(suma_renta_imp) IN ('integer', 'real', 'null')),
  suma_impuesto_det REAL CHECK (typeof(suma_impuesto_det) IN ('integer', 'real', 'null')),
  suma_credito_iva REAL CHECK (typeof(suma_credito_iva) IN ('integer', 'real', 'null')),
  suma_impuesto_suj REAL CHECK (typeof(suma_impuesto_suj) IN ('integer', 'real', 'null')),
  suma_por_patrono REAL CHECK (typeof(suma_por_patrono) IN ('integer', 'real', 'null')),
  suma_por_otros REAL CHECK (typeof(suma_por_otros) IN ('integer', 'real', 'null')),
  suma_retenido_per REAL CHECK (typeof(suma_retenido_per) IN ('integer', 'real', 'null')),
  suma_no_retenido REAL CHECK (typeof(suma_no_retenido) IN ('integer', 'real', 'null')),
  suma_retenido_exceso REAL CHECK (typeof(suma_retenido_exceso) IN ('integer', 'real', 'null')),
  cantidad_constancias REAL CHECK (typeof(cantidad_constancias) IN ('integer', 'real', 'null')),
  valor_constancias REAL CHECK (typeof(valor_constancias) IN ('integer', 'real', 'null')),
  suma_constancias REAL CHECK (typeof(suma_constancias) IN ('integer', 'real', 'null')),
  total_por_patrono REAL CHECK (typeof(total_por_patrono) IN ('integer', 'real', 'null')),
  total_retenido_per REAL CHECK (typeof(total_retenido_per) IN ('integer', 'real', 'null')),
  no_formulario REAL CHECK (typeof(no_formulario) IN ('integer', 'real', 'null'))
);

-- Form 108 detail: one row per employee of the stored reconciliation; CORRELATIVO is the form number.
CREATE TABLE detalle_conciliacion_anual (
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  NIT_SUJETO TEXT COLLATE NOCASE NOT NULL,
  RENTA_NETA REAL CHECK (typeof(RENTA_NETA) IN ('integer', 'real', 'null')),
  RENTA_IMP REAL CHECK (typeof(RENTA_IMP) IN ('integer', 'real', 'null')),
  IMPUESTO_DET REAL CHECK (typeof(IMPUESTO_DET) IN ('integer', 'real', 'null')),
  CREDITO_IVA REAL CHECK (typeof(CREDITO_IVA) IN ('integer', 'real', 'null')),
  IMPUESTO_SUJ REAL CHECK (typeof(IMPUESTO_SUJ) IN ('integer', 'real', 'null')),
  POR_PATRONO REAL CHECK (typeof(POR_PATRONO) IN ('integer', 'real', 'null')),
  POR_OTROS REAL CHECK (typeof(POR_OTROS) IN ('integer', 'real', 'null')),
  RETENIDO_PER REAL CHECK (typeof(RETENIDO_PER) IN ('integer', 'real', 'null')),
  NO_RETENIDO REAL CHECK (typeof(NO_RETENIDO) IN ('integer', 'real', 'null')),
  RETENIDO_EXCESO REAL CHECK (typeof(RETENIDO_EXCESO) IN ('integer', 'real', 'null')),
  CORRELATIVO REAL CHECK (typeof(CORRELATIVO) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_agente, periodo, NIT_SUJETO)
);

-- Stored form 107: one per agent and year file.
CREATE TABLE declaracion_anual (
  nit_agente TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  no_formulario REAL CHECK (typeof(no_formulario) IN ('integer', 'real', 'null')),
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  total_a INTEGER CHECK (typeof(total_a) IN ('integer', 'null')),
  total_b INTEGER CHECK (typeof(total_b) IN ('integer', 'null')),
  total_c INTEGER CHECK (typeof(total_c) IN ('integer', 'null')),
  total_d INTEGER CHECK (typeof(total_d) IN ('integer', 'null')),
  total_e INTEGER CHECK (typeof(total_e) IN ('integer', 'null')),
  total_f INTEGER CHECK (typeof(total_f) IN ('integer', 'null')),
  impuesto_retencion REAL CHECK (typeof(impuesto_retencion) IN ('integer', 'real', 'null')),
  retencion_del_periodo INTEGER CHECK (typeof(retencion_del_periodo) IN ('integer', 'null')),
  retenciones_practicadas REAL CHECK (typeof(retenciones_practicadas) IN ('integer', 'real', 'null')),
  retenido_no_concluyeron REAL CHECK (typeof(retenido_no_concluyeron) IN ('integer', 'real', 'null')),
  retenido_empleados REAL CHECK (typeof(retenido_empleados) IN ('integer', 'real', 'null')),
  devoluciones REAL CHECK (typeof(devoluciones) IN ('integer', 'real', 'null')),
  no_retenido REAL CHECK (typeof(no_retenido) IN ('integer', 'real', 'null')),
  suma_impuesto_sujeto INTEGER CHECK (typeof(suma_impuesto_sujeto) IN ('integer', 'null')),
  no_declaracion TEXT,
  multa REAL CHECK (typeof(multa) IN ('integer', 'real', 'null')),
  total_pagar REAL CHECK (typeof(total_pagar) IN ('integer', 'real', 'null'))
);

-- Form 107 months: twelve rows per agent, inserted January to December.
CREATE TABLE DETALLE_DECLARACION_ANUAL (
  nit_agente TEXT COLLATE NOCASE NOT NULL,
  no_formulario REAL CHECK (typeof(no_formulario) IN ('integer', 'real', 'null')),
  periodo INTEGER CHECK (typeof(periodo) IN ('integer', 'null')),
  mes TEXT NOT NULL,
  numero_form105 TEXT,
  COL_A REAL CHECK (typeof(COL_A) IN ('integer', 'real', 'null')),
  COL_B REAL CHECK (typeof(COL_B) IN ('integer', 'real', 'null')),
  COL_C REAL CHECK (typeof(COL_C) IN ('integer', 'real', 'null')),
  COL_D REAL CHECK (typeof(COL_D) IN ('integer', 'real', 'null')),
  COL_E REAL CHECK (typeof(COL_E) IN ('integer', 'real', 'null')),
  COL_F REAL CHECK (typeof(COL_F) IN ('integer', 'real', 'null')),
  PRIMARY KEY (nit_agente, mes)
);
