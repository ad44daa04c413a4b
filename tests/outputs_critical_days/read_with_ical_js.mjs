// SPDX-License-Identifier: GPL-2.0-or-later
// Reads a calendar of critical days with ical.js and checks each event's description
// against the reading of that person and day in --json --days output, that it ends the next
// day, and its alarms: one
// display alarm with the event's summary, TRIGGER the duration ALARM before the start
// ("-PT6H"), or none at all when ALARM is "none".
//   node read_with_ical_js.mjs ICAL_JS_MODULE CALENDAR.ics DAYS.jsonl ALARM
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [modulePath, calendarPath, daysPath, alarm] = process.argv.slice(2);
const ICAL = (await import(pathToFileURL(modulePath).href)).default;

// "Ada Lovelace" on "2027-03-01" -> the JSON's reading.
const readings = new Map();
for (const line of readFileSync(daysPath, "utf8").split("\n")) {
  if (!line) continue;
  const day = JSON.parse(line);
  for (const person of day.persons) {
    readings.set(`${person.name}|${day.chart.date}`, person.reading);
  }
}

const calendar = new ICAL.Component(ICAL.parse(readFileSync(calendarPath, "utf8")));
const events = calendar.getAllSubcomponents("vevent");
let failures = 0;
for (const vevent of events) {
  const event = new ICAL.Event(vevent);
  const name = event.summary.slice(0, event.summary.lastIndexOf(": "));
  const key = `${name}|${event.startDate.toString()}`;
  if (!readings.has(key)) {
    console.log(`FAIL: no JSON day for ${key}`);
    failures++;
  } else if (event.description !== readings.get(key)) {
    console.log(`FAIL: ${key}: DESCRIPTION ${JSON.stringify(event.description)}`);
    console.log(`      reading     ${JSON.stringify(readings.get(key))}`);
    failures++;
  }
  // All day: a DATE start and the next day as the end, by DTEND or by DURATION.
  const next = event.startDate.clone();
  next.adjust(1, 0, 0, 0);
  if (!event.startDate.isDate || event.endDate.compare(next) !== 0) {
    console.log(`FAIL: ${key}: ends ${event.endDate.toString()}`);
    failures++;
  }
  const alarms = vevent.getAllSubcomponents("valarm");
  const wanted = alarm === "none" ? 0 : 1;
  if (alarms.length !== wanted) {
    console.log(`FAIL: ${key}: ${alarms.length} alarms`);
    failures++;
    continue;
  }
  for (const valarm of alarms) {
    const trigger = valarm.getFirstProperty("trigger");
    const related = trigger.getParameter("related");
    const problems = [];
    if (valarm.getFirstPropertyValue("action") !== "DISPLAY") problems.push("action");
    if (trigger.getFirstValue().toString() !== alarm) problems.push(`trigger ${trigger.getFirstValue()}`);
    if (related !== undefined && related !== "START") problems.push(`related ${related}`);
    if (valarm.getFirstPropertyValue("description") !== event.summary) problems.push("description");
    if (problems.length > 0) {
      console.log(`FAIL: ${key}: the alarm's ${problems.join(", ")}`);
      failures++;
    }
  }
}
if (events.length < 10) {
  console.log(`FAIL: only ${events.length} events`);
  failures++;
}
console.log(`ical.js read ${events.length} events (alarm ${alarm}); ${failures} differ`);
process.exit(failures > 0 ? 1 : 0);
