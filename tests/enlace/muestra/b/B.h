/*
 * Declares b for files that include this header.
 */
#pragma once
int b();
