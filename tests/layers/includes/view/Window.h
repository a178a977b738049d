/*
 * Declares a function returning a widget pointer; forward-declaring QWidget spares includers the
 * Qt header.
 */
#pragma once
class QWidget;
QWidget* makeWindow();
