<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>DialogAbout</name>
    <message>
        <source>About Orvalis</source>
        <comment>Title of the About dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons and pictures drawn for Orvalis by Halvern.</source>
        <comment>About dialog: acknowledgement of the program&apos;s icons</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
Copyright %2 Halvern. All rights reserved.</source>
        <comment>%%1 is the version number and %%2 is the year</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <source>Please Select a Language</source>
        <comment>Title of the dialog that asks for the language at the first start</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMessage</name>
    <message>
        <source>Message</source>
        <comment>Title of dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <comment>Check box that shows the report&apos;s details</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvern Orvalis</source>
        <comment>title of the main window indicating the program name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <comment>Menu item</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolBar</source>
        <comment>Title of the main tool bar</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Assets</source>
        <comment>Title for docking window that shows the assets in a tree view</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <comment>Tab label for browsing assets in a tree structure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Tab label that shows a form for searching for assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Details</source>
        <comment>Docking window that shows details of an asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Menu item to connect to a remote database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Menu item to open search tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Halvern Orvalis</source>
        <comment>Menu item to show about company details</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates...</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database...</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <comment>Menu item to open the user manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database...</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Asset(s)</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Assets</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Asset</source>
        <comment>Menu item to add a new asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload...</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments...</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences...</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Asset(s)</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Assets</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Client</source>
        <comment>Menu item to delete the selected client</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Site</source>
        <comment>Menu item to delete the selected site</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Location</source>
        <comment>Menu item to delete the selected location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts...</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty recycle bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset window locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <comment>Print latest certificates for each asset selected.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Asset(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) via Corvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to Corvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or Hide Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>actionExportCSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Table to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1</source>
        <comment>Title of the main window; %1 is the version number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No define File: %1 Line %2</source>
        <comment>Debug log: an unknown asset action was asked for</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language will be changed next time Orvalis is started. Would you like to restart now?</source>
        <comment>Question after a new language was chosen in the Change Language menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Orvalis</source>
        <comment>Message box shown when closing is refused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena remote connectinos are still active, please close the connections before closing Orvalis.</source>
        <comment>Message box shown when closing is refused while remote windows are open</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvalisMsg</name>
    <message>
        <source>Error in template file. Missing end of marker</source>
        <comment>User report: certificate template error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is not a Orvalis database or it has become corrupted. The database will now be closed.</source>
        <comment>User report: not a product database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error using MsSQL master database.</source>
        <comment>User report: SQL Server master database error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when reading PNQ data. Possible causes for this error are transfering data between unsupported test devices or that the protocol files have been corrupted.</source>
        <comment>User report: tester data unreadable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A version of Adobe Acrobat could not be found on your system. Acrobat must be installed to open the manual.</source>
        <comment>User report: no PDF viewer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find asset.</source>
        <comment>User report: asset not found</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device failed to open.</source>
        <comment>User report: serial port did not open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tranmission errors occurred during the upload and not all data could be uploaded.

Please check your RS-232 cables or bluetooth connections and try again.</source>
        <comment>User report: upload transmission errors</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported instrument type connected</source>
        <comment>User report: unsupported instrument</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::DialogMessage</name>
    <message>
        <source>Info Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::Message</name>
    <message>
        <source>[Trace] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Debug] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Info] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Warning] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Critical] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Fatal] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unknown msg type]</source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvCore Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvGui Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown memory msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown file msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for reading</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for writing</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message saving file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message deleting file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown database msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message connecting to database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost database connection</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown application msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
